#include "entry/entrywindowstyle.h"

#include "entry/directionpads.h"

#include <QCheckBox>
#include <QGroupBox>

namespace kv {

namespace {

bool isCompassBox(const QWidget *widget)
{
    if (!qobject_cast<const QCheckBox *>(widget) || !widget->parentWidget())
        return false;
    const QByteArray container = widget->parentWidget()->objectName().toLatin1();
    for (const DirectionPad *pad : kDirectionPads) {
        if (container == pad->frame)
            return true;
    }
    return false;
}

bool isCaptionedGroup(const QWidget *widget)
{
    const auto *group = qobject_cast<const QGroupBox *>(widget);
    return group && !group->title().isEmpty();
}

} // namespace

EntryWindowStyle::EntryWindowStyle() = default;

int EntryWindowStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    if (metric == PM_CheckBoxLabelSpacing && isCompassBox(widget))
        return kCompassLabelSpacing;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

// A captioned group box is laid out and drawn the classic way of the common
// style: the caption a little in from the left edge, the etched frame's top
// line through the caption's middle and broken behind it. Some styles draw
// the line below the caption instead, which puts it through the first row.
QRect EntryWindowStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl sub,
                                       const QWidget *widget) const
{
    if (control == CC_GroupBox && isCaptionedGroup(widget))
        return QCommonStyle::subControlRect(control, option, sub, widget);
    return QProxyStyle::subControlRect(control, option, sub, widget);
}

void EntryWindowStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                          const QWidget *widget) const
{
    if (control == CC_GroupBox && isCaptionedGroup(widget)) {
        QCommonStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    FocusFrameStyle::drawComplexControl(control, option, painter, widget);
}

void EntryWindowStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                     const QWidget *widget) const
{
    if (element == PE_FrameGroupBox && isCaptionedGroup(widget)) {
        QCommonStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

} // namespace kv
