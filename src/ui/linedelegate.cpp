/*
 * Paints list rows from text that is shaped once and then reused. paint() asks shaped() for the
 * row's shape, which is made when the row has none yet or was shaped in another font, and is kept
 * in a slot found by row number alone. Because a slot knows nothing of the text it stands for,
 * follow() has to be connected to the model so that slots shift and empty with the rows; otherwise
 * a row could show another row's text.
 */
#include "ui/linedelegate.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QPainter>

namespace kv {

QSize LineDelegate::measuredSize(const QStyleOptionViewItem &option, const QString &text)
{
    QStyleOptionViewItem item = option;
    // Without this flag the style takes the item to have no text and leaves it out of the size.
    item.features |= QStyleOptionViewItem::HasDisplay;
    item.text = text;
    const QWidget *view = option.widget;
    const QStyle *style = view ? view->style() : QApplication::style();
    return style->sizeFromContents(QStyle::CT_ItemViewItem, &item, QSize(), view);
}

QSize LineDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // A default QSize is invalid, so rows are measured one by one until a valid size is set, and
    // again if an invalid one is.
    return m_size.isValid() ? m_size : QStyledItemDelegate::sizeHint(option, index);
}

void LineDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QWidget *view = option.widget;
    const QStyle *style = view ? view->style() : QApplication::style();
    const bool selected = option.state & QStyle::State_Selected;
    const bool enabled = option.state & QStyle::State_Enabled;
    QPalette::ColorGroup group = QPalette::Disabled;
    if (enabled)
        group = option.state & QStyle::State_Active ? QPalette::Normal : QPalette::Inactive;
    // A selected line is highlighted over the whole line, as the standard
    // item highlights its text, which fills it.
    if (selected)
        painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
    // The standard item's text margin, on each side of the line.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const QRect textRect = option.rect.adjusted(margin, 0, -margin, 0);
    const ShapedLine &line = shaped(index, option.font);
    painter->save();
    painter->setFont(option.font);
    painter->setPen(option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    // Where the text of a single line drawn in its rectangle, centred on its
    // height, would stand; clipped to the rectangle as that text would be
    // when it does not fit.
    const qreal top = textRect.y() + (textRect.height() - line.height) / 2;
    if (line.text.size().width() > textRect.width() || top < textRect.y())
        painter->setClipRect(textRect, Qt::IntersectClip);
    // Static text is placed by its top left corner, not by its baseline, so top needs no ascent
    // added.
    painter->drawStaticText(QPointF(textRect.x(), top), line.text);
    painter->restore();

    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        // Copies just the part that both option types share, such as the rectangle, state and
        // palette.
        focus.QStyleOption::operator=(option);
        // Some styles draw the focus frame only when the state says that the keyboard moved the
        // focus.
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        focus.backgroundColor = option.palette.color(enabled ? QPalette::Normal : QPalette::Disabled,
                                                     selected ? QPalette::Highlight : QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, view);
    }
}

const ShapedLine &LineDelegate::shaped(const QModelIndex &index, const QFont &font) const
{
    const auto row = static_cast<std::size_t>(index.row());
    if (row >= m_shaped.size())
        m_shaped.resize(row + 1);
    // Taken after the resize, which may move the slots. The shape itself is on the heap, so a
    // reference to it outlives later growth of the vector, until its slot is reset, replaced or
    // erased.
    std::unique_ptr<ShapedLine> &slot = m_shaped[row];
    if (!slot || slot->font != font) {
        QString text = index.data(Qt::DisplayRole).toString();
        // One line: a line break shows as a space, as in any single line.
        text.replace(u'\n', u' ');
        slot = std::make_unique<ShapedLine>(shapedLine(text, font));
    }
    return *slot;
}

// To be called once for a model: a second set of connections would shift the slots twice for one
// insertion.
void LineDelegate::follow(const QAbstractItemModel &model)
{
    const auto clear = [this] { m_shaped.clear(); };
    connect(&model, &QAbstractItemModel::modelReset, this, clear);
    connect(&model, &QAbstractItemModel::layoutChanged, this, clear);
    connect(&model, &QAbstractItemModel::rowsMoved, this, clear);
    connect(&model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int first, int last) {
        // Rows past the last slot have no shape to shift; shaped() adds their slots when they are
        // painted.
        if (static_cast<std::size_t>(first) >= m_shaped.size())
            return;
        // Both ends are included, so rows 2 to 4 give three empty slots. They are moved in because
        // a unique_ptr can't be copied.
        std::vector<std::unique_ptr<ShapedLine>> added(static_cast<std::size_t>(last - first + 1));
        m_shaped.insert(m_shaped.begin() + first, std::make_move_iterator(added.begin()),
                        std::make_move_iterator(added.end()));
    });
    connect(&model, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex &, int first, int last) {
        // The slots may end before the rows do: with 5 slots, removing rows 3 to 9 erases slots 3
        // and 4.
        const auto from = std::min(static_cast<std::size_t>(first), m_shaped.size());
        const auto to = std::min(static_cast<std::size_t>(last) + 1, m_shaped.size());
        m_shaped.erase(m_shaped.begin() + static_cast<std::ptrdiff_t>(from),
                       m_shaped.begin() + static_cast<std::ptrdiff_t>(to));
    });
    connect(&model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                // Changed rows just lose their shape and are shaped again at their next painting.
                const auto to = std::min(static_cast<std::size_t>(bottomRight.row()) + 1, m_shaped.size());
                for (auto row = static_cast<std::size_t>(topLeft.row()); row < to; ++row)
                    m_shaped[row].reset();
            });
}

} // namespace kv
