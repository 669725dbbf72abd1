#pragma once

#include <QStyledItemDelegate>

namespace kv {

// Draws each line of a line list as one line of text in the list's font,
// at the one size that every line of the list is given: the standard
// item's look (its selection, its focus frame, its text margin) without
// laying the line out as a rich item first.
class LineDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The size every line takes; before the first is set, each line is
    // measured as a standard item.
    void setLineSize(const QSize &size) { m_size = size; }
    QSize lineSize() const { return m_size; }

    // The size of a line of this text as a standard item would have it.
    static QSize measuredSize(const QStyleOptionViewItem &option, const QString &text);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QSize m_size;
};

} // namespace kv
