#pragma once

#include "ui/shapedlines.h"

#include <QStyledItemDelegate>

#include <memory>
#include <vector>

namespace kv {

// Draws each line of a line list as one line of text in the list's font,
// at the one size that every line of the list is given: the standard
// item's look (its selection, its focus frame, its text margin) without
// laying the line out as a rich item first. Each line's text is shaped the
// first time it is painted (or taken as shaped lately, by another list) and
// kept while its row stays, so that painting a list again only draws glyphs.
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

    // Keeps the shaped lines in step with the rows of this model: a row's
    // shape goes when the row goes or its text changes.
    void follow(const QAbstractItemModel &model);

private:
    const ShapedLine &shaped(const QModelIndex &index, const QFont &font) const;

    QSize m_size;
    // One slot per row; empty until the row is first painted.
    mutable std::vector<std::unique_ptr<ShapedLine>> m_shaped;
};

} // namespace kv
