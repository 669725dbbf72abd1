#pragma once

#include "ui/focusframestyle.h"

namespace kv {

// The platform's style with two changes that the entry window's tight
// layout needs, neither of which moves or resizes a control:
//  - the compass boxes of the direction pads keep their caption close to the
//    indicator, so that "E" in its 330-twip box and "SE" in its 435-twip box
//    show whole;
//  - the three captioned group boxes draw their frame line through the
//    middle of the caption, broken behind it, so that the line clears the
//    "Nil" row just below the caption.
// Both come on top of the plainly visible focus of FocusFrameStyle. Set on
// the group boxes and on every control that takes the focus
// (buildEntryWindowControls does).
class EntryWindowStyle final : public FocusFrameStyle {
    Q_OBJECT
public:
    EntryWindowStyle();

    // Between a compass box's indicator and its caption, in pixels.
    static constexpr int kCompassLabelSpacing = 2;

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl sub,
                         const QWidget *widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;
};

} // namespace kv
