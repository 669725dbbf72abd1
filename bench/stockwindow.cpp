/*
 * Records the controls of a live window as a flat list and builds and updates a copy of it from
 * stock Qt widgets. blueprintOf walks the widget tree depth first, so a control comes after the
 * one it sits in and can name it by index. StockWindow makes its widgets in that same order, and
 * bringTo then pairs widget i with control i of whatever blueprint it is given. A later blueprint
 * must therefore list the same kinds of controls in the same order as the one the copy was built
 * from. Lists are also counted on their own, to pair each with its model and its lines.
 */
#include "stockwindow.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStringListModel>

#include <map>

namespace kv::bench {

int Blueprint::controlCount(Control::Kind kind) const
{
    int n = 0;
    for (const Control &control : controls)
        n += control.kind == kind ? 1 : 0;
    return n;
}

namespace {

Control::Kind kindOf(const QWidget &w)
{
    // qobject_cast also accepts subclasses, so a program's own label or button class is recorded
    // as the stock class it derives from. What matches nothing becomes Plain.
    if (qobject_cast<const QLabel *>(&w))
        return Control::Label;
    if (qobject_cast<const QCheckBox *>(&w))
        return Control::CheckBox;
    if (qobject_cast<const QRadioButton *>(&w))
        return Control::RadioButton;
    if (qobject_cast<const QPushButton *>(&w))
        return Control::PushButton;
    if (qobject_cast<const QScrollBar *>(&w))
        return Control::ScrollBar;
    if (qobject_cast<const QGroupBox *>(&w))
        return Control::GroupBox;
    if (qobject_cast<const QAbstractItemView *>(&w))
        return Control::List;
    return Control::Plain;
}

Control controlOf(const QWidget &w, int parent)
{
    Control c;
    c.kind = kindOf(w);
    c.parent = parent;
    // Relative to the parent widget, which is why the copy has to keep the nesting.
    c.geometry = w.geometry();
    c.font = w.font();
    c.enabled = w.isEnabled();
    // The control's own flag: a child that is out of sight only because its parent is hidden is
    // not recorded as hidden.
    c.hidden = w.isHidden();
    if (const auto *label = qobject_cast<const QLabel *>(&w)) {
        c.text = label->text();
        c.alignment = label->alignment();
        c.wordWrap = label->wordWrap();
    } else if (const auto *button = qobject_cast<const QAbstractButton *>(&w)) {
        // Reached by any QAbstractButton, even one that kindOf calls Plain; its copy is a bare
        // QWidget, on which setState has no caption to set.
        c.text = button->text();
        c.checkable = button->isCheckable();
        c.checked = button->isChecked();
    } else if (const auto *bar = qobject_cast<const QScrollBar *>(&w)) {
        c.orientation = bar->orientation();
        c.minimum = bar->minimum();
        c.maximum = bar->maximum();
        c.value = bar->value();
        c.pageStep = bar->pageStep();
    } else if (const auto *box = qobject_cast<const QGroupBox *>(&w)) {
        c.text = box->title();
    } else if (const auto *list = qobject_cast<const QAbstractItemView *>(&w)) {
        // -1 when the list has no current line.
        c.currentRow = list->currentIndex().row();
        // True only while the bar is really on screen, so the window has to be shown when its
        // blueprint is taken.
        c.lineBar = list->horizontalScrollBar()->isVisible();
    }
    return c;
}

// The controls of a widget, depth first; a list's own scroll bars and
// viewport belong to the list and are not controls of their own.
void addControls(const QWidget &w, int parent, Blueprint &blueprint)
{
    for (const QObject *child : w.children()) {
        const auto *widget = qobject_cast<const QWidget *>(child);
        // Children can be layouts, models or timers as well as widgets, and a dialog owned by the
        // window is a window of its own; none of these is a control.
        if (!widget || widget->isWindow())
            continue;
        blueprint.controls.push_back(controlOf(*widget, parent));
        // The control just added is the last one, so its index is the size less one. A group box
        // at index 4 passes 4 on, and its first button lands at index 5 with parent 4.
        if (blueprint.controls.back().kind != Control::List)
            addControls(*widget, int(blueprint.controls.size()) - 1, blueprint);
    }
}

QWidget *made(const Control &c, QWidget *parent, std::vector<QStringListModel *> &models)
{
    switch (c.kind) {
    case Control::Label:
        return new QLabel(parent);
    case Control::PushButton:
        return new QPushButton(parent);
    case Control::RadioButton:
        return new QRadioButton(parent);
    case Control::CheckBox:
        return new QCheckBox(parent);
    case Control::ScrollBar:
        // The orientation is given here because setState does not set it.
        return new QScrollBar(c.orientation, parent);
    case Control::GroupBox:
        return new QGroupBox(parent);
    case Control::List: {
        auto *list = new QListView(parent);
        // The list owns its model; `models` only keeps a pointer, in the order in which the lists
        // are made.
        auto *model = new QStringListModel(list);
        list->setModel(model);
        list->setUniformItemSizes(true);
        models.push_back(model);
        return list;
    }
    case Control::Plain:
        break;
    }
    return new QWidget(parent);
}

void setState(QWidget &w, const Control &c)
{
    // These four are compared first, so that an unchanged control is not touched for them.
    if (w.geometry() != c.geometry)
        w.setGeometry(c.geometry);
    if (w.font() != c.font)
        w.setFont(c.font);
    if (w.isEnabled() != c.enabled)
        w.setEnabled(c.enabled);
    if (w.isHidden() != c.hidden)
        w.setHidden(c.hidden);
    if (auto *label = qobject_cast<QLabel *>(&w)) {
        label->setWordWrap(c.wordWrap);
        label->setAlignment(c.alignment);
        label->setText(c.text);
    } else if (auto *button = qobject_cast<QAbstractButton *>(&w)) {
        button->setText(c.text);
        button->setCheckable(c.checkable);
        // Radio buttons under one parent exclude each other by default, and Qt then refuses to
        // uncheck the checked one. With that off, each button takes its recorded state whatever
        // the order of the visits.
        button->setAutoExclusive(false);
        button->setChecked(c.checked);
    } else if (auto *bar = qobject_cast<QScrollBar *>(&w)) {
        // The range goes first because setValue clamps to it: a value of 150 set under the default
        // range of 0 to 99 would end as 99.
        bar->setRange(c.minimum, c.maximum);
        bar->setPageStep(c.pageStep);
        bar->setValue(c.value);
    } else if (auto *box = qobject_cast<QGroupBox *>(&w)) {
        box->setTitle(c.text);
    } else if (auto *list = qobject_cast<QListView *>(&w)) {
        // A stock list sizes its lines by its first one and would not show
        // the bar a list of long lines shows: it is given the same bar, so
        // that both paint the same controls.
        list->setHorizontalScrollBarPolicy(c.lineBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    }
}

} // namespace

Blueprint blueprintOf(const QWidget &window)
{
    Blueprint blueprint;
    blueprint.size = window.size();
    blueprint.font = window.font();
    addControls(window, -1, blueprint);
    return blueprint;
}

StockWindow::StockWindow(const Blueprint &blueprint) : m_window(std::make_unique<QWidget>())
{
    m_window->setFixedSize(blueprint.size);
    m_window->setFont(blueprint.font);
    for (const Control &c : blueprint.controls) {
        // A parent has a lower index than its children, so its widget has been made by now.
        QWidget *parent = c.parent < 0 ? m_window.get() : m_widgets[std::size_t(c.parent)];
        m_widgets.push_back(made(c, parent, m_models));
    }
    // One empty list of lines for each model: the state is set at once, while the lines wait for a
    // later call.
    bringTo(blueprint, std::vector<QStringList>(m_models.size()));
}

// Deleting m_window deletes the controls below it and the models their lists own; the two vectors
// own nothing.
StockWindow::~StockWindow() = default;

void StockWindow::bringTo(const Blueprint &blueprint, const std::vector<QStringList> &lines)
{
    std::size_t list = 0;
    for (std::size_t i = 0; i < m_widgets.size(); ++i) {
        const Control &c = blueprint.controls[i];
        setState(*m_widgets[i], c);
        if (c.kind != Control::List)
            continue;
        auto *view = static_cast<QListView *>(m_widgets[i]);
        // A list without an entry in `lines` keeps its text, so passing {} changes states only.
        // Equal lines are not set again, since setStringList resets the model and with it the
        // current line.
        if (list < lines.size() && m_models[list]->stringList() != lines[list])
            m_models[list]->setStringList(lines[list]);
        // Counted even when no lines were given, so that later lists stay paired with their own
        // models.
        ++list;
        // Comes after the lines, as the row must exist to become current. If new lines have reset
        // it to -1 and the blueprint says 2999, that row is selected and scrolled to again.
        if (view->currentIndex().row() != c.currentRow) {
            const QModelIndex current = view->model()->index(c.currentRow, 0);
            view->setCurrentIndex(current);
            view->scrollTo(current);
        }
    }
}

} // namespace kv::bench
