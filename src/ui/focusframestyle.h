#pragma once

#include "ui/captionlayouts.h"

#include <QProxyStyle>

namespace kv {

// The platform's style with a focus frame that is plain to see: while the
// keyboard is in use, the control that has the focus (a command button, an
// option, a check box, a scroll bar or a list) is outlined in the highlight
// colour, two pixels wide at any scale. Nothing moves or changes size.
// A scroll bar drawn again in a state it was drawn in before is put back
// from the pixels it gave then (see keptscrollbars.h).
class FocusFrameStyle : public QProxyStyle {
    Q_OBJECT
public:
    FocusFrameStyle();

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override;
    // The captions of the controls, each laid out once (CaptionLayouts).
    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette, bool enabled,
                      const QString &text, QPalette::ColorRole textRole = QPalette::NoRole) const override;

private:
    // The base styles whose captions are the painter's plain text in the
    // palette's colour, which CaptionLayouts draws the same.
    bool m_plainCaptions = false;
    CaptionLayouts m_captions;
};

// Gives the controls of a window that the keyboard reaches the frame of
// FocusFrameStyle. The style belongs to the window.
void useFocusFrame(QWidget &window);

} // namespace kv
