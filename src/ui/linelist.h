#pragma once

#include "lines/packedlines.h"
#include "ui/linewidth.h"

#include <QListView>
#include <QStringList>
#include <functional>

namespace kv {

class LineDelegate;
class LineListModel;

// The windows' lists of text lines: the entry window's day list, the two
// code lists and the summary. Every row is one line of text in the list's
// font, and every line takes one size: the height of a line of text and
// the width of the widest line, found without laying out a busy day's
// thousands of lines one by one.
class LineList final : public QListView {
    Q_OBJECT
public:
    explicit LineList(QWidget *parent = nullptr);

    // Replaces every line at once. Rows that keep their text stay as they
    // are; any selection is cleared, so that the next current line is a
    // change and the list scrolls to it as to a new one.
    void setLines(PackedLines lines);
    void setLines(const QStringList &lines) { setLines(PackedLines(lines)); }
    // Replaces every line at once with lines that mostly differ from those
    // shown (another day's): nothing is compared, every row is new, and
    // any selection is cleared as by setLines. The ends the lines share,
    // when told, are measured once.
    void showLines(PackedLines lines, const SharedEnds &ends = {});
    const PackedLines &lines() const;

    int count() const;
    int currentRow() const; // -1 when no line is current
    void setCurrentRow(int row);

Q_SIGNALS:
    // The current line changed (-1: none).
    void currentRowChanged(int row);

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void changeEvent(QEvent *event) override;

private:
    void takeLineSize();
    QSize lineSize() const;

    LineListModel *m_model = nullptr;
    LineDelegate *m_delegate = nullptr;
    LineWidths m_widths;
    // The widest line last laid out as an item, and its size.
    struct MeasuredLine {
        QString text;
        QFont font;
        const QStyle *style = nullptr;
        QSize size;
    };
    mutable MeasuredLine m_measured;
};

// Readies a list for copying: Ctrl+C copies the selected line as it is
// shown, and the context menu offers "Copy" (the same) and "Copy all",
// which copies the lines `allLines` gives, one per line of text.
void makeLineList(LineList &list, std::function<QStringList()> allLines);

inline void setLines(LineList &list, const QStringList &lines)
{
    list.setLines(lines);
}

inline QStringList linesOf(const LineList &list)
{
    return list.lines().toStringList();
}

// The text "Copy all" puts on the clipboard: every line followed by a line break.
QString copiedText(const QStringList &lines);

} // namespace kv
