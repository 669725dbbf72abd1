/*
 * Sizes and paints the rows of a list without the standard item's layout for each. The list
 * measures its widest line with measuredSize() and stores the result, sizeHint() then answers with
 * it for every row, and paint() draws the background, the text and the focus rectangle in that
 * order.
 */
#include "ui/linedelegate.h"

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
    // The view may have a style of its own, so the application's serves only when there is no
    // view.
    const QStyle *style = view ? view->style() : QApplication::style();
    return style->sizeFromContents(QStyle::CT_ItemViewItem, &item, QSize(), view);
}

QSize LineDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // A default QSize is -1 by -1 and so not valid. An empty list sets that size again, which
    // brings back the standard measuring.
    return m_size.isValid() ? m_size : QStyledItemDelegate::sizeHint(option, index);
}

void LineDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QWidget *view = option.widget;
    const QStyle *style = view ? view->style() : QApplication::style();
    const bool selected = option.state & QStyle::State_Selected;
    const bool enabled = option.state & QStyle::State_Enabled;
    // Disabled wins over the window's state; only an enabled line is told apart as Normal or
    // Inactive.
    QPalette::ColorGroup group = QPalette::Disabled;
    if (enabled)
        group = option.state & QStyle::State_Active ? QPalette::Normal : QPalette::Inactive;
    // A selected line is highlighted over the whole line, as the standard
    // item highlights its text, which fills it.
    if (selected)
        painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
    // The standard item's text margin, on each side of the line.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    // The view uses one painter for many rows, so the font and pen set here must not carry over to
    // the next.
    painter->save();
    painter->setFont(option.font);
    painter->setPen(option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    // The text is neither wrapped nor shortened with an ellipsis; the line size has to be wide
    // enough for it.
    painter->drawText(option.rect.adjusted(margin, 0, -margin, 0),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, index.data(Qt::DisplayRole).toString());
    painter->restore();

    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        // Copies the part common to all style options, such as the rectangle, state and palette,
        // from the item.
        focus.QStyleOption::operator=(option);
        // Some styles hide the focus rectangle until the keyboard is used; this flag makes them
        // draw it on the current line regardless.
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        // Tells the style what colour lies behind the rectangle, so that it can pick one that
        // shows against it.
        focus.backgroundColor = option.palette.color(enabled ? QPalette::Normal : QPalette::Disabled,
                                                     selected ? QPalette::Highlight : QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, view);
    }
}

} // namespace kv
