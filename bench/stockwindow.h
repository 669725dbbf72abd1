#pragma once

// A copy of a window made of stock Qt widgets only: the same controls in the
// same places, with the same captions, fonts and states, but each a plain
// QLabel, QPushButton, QRadioButton, QCheckBox, QScrollBar, QGroupBox or
// QListView drawn by the stock style. What such a window costs to bring to a
// state and paint is the floor a window of the program is measured against.

#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>

class QStringListModel;

namespace kv::bench {

// What a window shows, control by control, in the order of its tree.
struct Control {
    enum Kind { Plain, Label, PushButton, RadioButton, CheckBox, ScrollBar, GroupBox, List };
    Kind kind = Plain;
    int parent = -1; // index of the control it sits in; -1: the window
    QRect geometry;
    QFont font;
    QString text;
    bool checkable = false;
    bool checked = false;
    bool enabled = true;
    bool hidden = false;
    Qt::Orientation orientation = Qt::Vertical;
    int minimum = 0;
    int maximum = 0;
    int value = 0;
    int pageStep = 0;
    Qt::Alignment alignment;
    bool wordWrap = false;
    int currentRow = -1;
    bool lineBar = false; // a list shows its horizontal scroll bar
};

struct Blueprint {
    QSize size;
    QFont font;
    std::vector<Control> controls;
    int controlCount(Control::Kind kind) const;
};

// What a real window shows now.
Blueprint blueprintOf(const QWidget &window);

// The stock copy, built from a blueprint and brought to others of the same
// window: only what differs is set, so only that is painted again.
class StockWindow {
public:
    explicit StockWindow(const Blueprint &blueprint);
    ~StockWindow();

    QWidget &window() { return *m_window; }
    int controls() const { return int(m_widgets.size()); }

    // Brings every control to the blueprint's state; the lists, in the order
    // of the tree, show the given lines.
    void bringTo(const Blueprint &blueprint, const std::vector<QStringList> &lines);

private:
    std::unique_ptr<QWidget> m_window;
    std::vector<QWidget *> m_widgets;
    std::vector<QStringListModel *> m_models;
};

} // namespace kv::bench
