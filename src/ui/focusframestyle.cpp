/*
 * Wraps the application's style to frame the control that has keyboard focus, and to reuse earlier
 * work for captions and scroll bars. Each drawing override either takes its own path or falls back
 * to the base style, and the frame goes on last so that nothing covers it. One style object serves
 * all the controls of a window, so they share its caption layouts.
 */
#include "ui/focusframestyle.h"

#include "ui/keptscrollbars.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOption>

namespace kv {

namespace {

// Both flags are needed: focus alone, as after a mouse click, draws no frame until the window
// shows keyboard focus.
bool showsKeyboardFocus(const QStyleOption *option)
{
    return (option->state & QStyle::State_HasFocus) && (option->state & QStyle::State_KeyboardFocusChange);
}

void drawFocusFrame(const QStyleOption *option, QPainter *painter)
{
    painter->save();
    QPen pen(option->palette.color(QPalette::Active, QPalette::Highlight), 2);
    pen.setJoinStyle(Qt::MiterJoin);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // A pen 2 wide straddles its path, so the path is moved in by 1 to keep the stroke inside the
    // control. For a rect 100 wide starting at 0, the path runs from 1 to 99 and the stroke covers
    // 0 to 2 and 98 to 100.
    painter->drawRect(QRectF(option->rect).adjusted(1, 1, -1, -1));
    painter->restore();
}

} // namespace

// The same style as the rest of the program's windows.
FocusFrameStyle::FocusFrameStyle() : QProxyStyle(QApplication::style()->name())
{
    // Kept caption layouts are used only over these two base styles; with another one,
    // drawItemText leaves every caption to the base.
    const QString base = baseStyle()->name().toLower();
    m_plainCaptions = base == QLatin1String("fusion") || base == QLatin1String("windows");
}

void FocusFrameStyle::drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette,
                                   bool enabled, const QString &text, QPalette::ColorRole textRole) const
{
    // A disabled caption may be etched or dithered by the base style.
    if (!m_plainCaptions || !enabled || text.isEmpty()) {
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
        return;
    }
    const QPen saved = painter->pen();
    if (textRole != QPalette::NoRole)
        painter->setPen(QPen(palette.brush(textRole), saved.widthF()));
    // With no pen there is nothing to see, so the caption counts as drawn. Otherwise draw()
    // returns false for text it does not handle, such as a mnemonic's "&", and the base style
    // takes over below.
    const bool drawn = painter->pen().style() == Qt::NoPen || m_captions.draw(*painter, rect, flags, text);
    // The pen is put back before the fallback, so the base style starts from the caller's painter
    // state and applies textRole itself.
    painter->setPen(saved);
    if (!drawn)
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
}

void FocusFrameStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                  const QWidget *widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    // A list's frame is drawn by the list itself, which has the focus.
    const bool list = element == CE_ShapedFrame && qobject_cast<const QAbstractItemView *>(widget);
    const bool framed = element == CE_PushButton || element == CE_CheckBox || element == CE_RadioButton || list;
    if (framed && showsKeyboardFocus(option))
        drawFocusFrame(option, painter);
}

void FocusFrameStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                         const QWidget *widget) const
{
    // The cast gives null when the option is not a slider option, and the bar then takes the plain
    // path below.
    const auto *bar = control == CC_ScrollBar ? qstyleoption_cast<const QStyleOptionSlider *>(option) : nullptr;
    // A bar that fades in and out is drawn anew each time.
    if (bar && !proxy()->styleHint(SH_ScrollBar_Transient, option, widget)) {
        const QString style = QString::fromLatin1(metaObject()->className()) + u'/' + baseStyle()->name();
        // The callback draws with the painter it is handed, which need not be the caller's.
        drawScrollBar(*bar, *painter, style,
                      [&](QPainter &p) { QProxyStyle::drawComplexControl(control, option, &p, widget); });
    } else {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
    // The frame is painted outside the callback, so it follows the current focus however the bar
    // was drawn.
    if (control == CC_ScrollBar && showsKeyboardFocus(option))
        drawFocusFrame(option, painter);
}

void useFocusFrame(QWidget &window)
{
    auto *style = new FocusFrameStyle;
    // QWidget::setStyle does not take ownership, so the window is made the parent that deletes the
    // style.
    style->setParent(&window);
    for (QWidget *w : window.findChildren<QWidget *>()) {
        if (qobject_cast<QAbstractButton *>(w) || qobject_cast<QScrollBar *>(w) || qobject_cast<QAbstractItemView *>(w))
            w->setStyle(style);
    }
}

} // namespace kv
