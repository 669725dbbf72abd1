#include "entry/accessiblenames.h"

#include "entry/controlnames.h"
#include "entry/controltable.h"
#include "entry/entrywindowlayout.h"

#include <QByteArray>
#include <QGroupBox>
#include <QWidget>

namespace kv {

namespace {

using namespace controls;

struct Reading {
    const char *control;
    const char *name;        // nullptr: the caption or text
    const char *description; // nullptr: that of its container
};

// The frames without caption, named by what they choose, and the controls
// whose caption or text does not say what they are.
constexpr Reading kReadings[] = {
    {kPrecipitationGroup, nullptr, "Kind of precipitation report, with lightning and thunder"},
    {kDistanceFrame, "Distance or type of adjacent precipitation", nullptr},
    {kPrecipitationDetailFrame, "Intensity and kind of precipitation", nullptr},
    {kLightningThunderFrame, "Lightning or thunder", nullptr},
    {kThunderDirectionFrame, "Direction of adjacent precipitation, lightning or thunder", nullptr},
    {kObscurationGroup, nullptr, "Obscuration phenomenon"},
    {kObscurationDirectionFrame, "Direction of obscuration", nullptr},
    {kVisibilityTrendFrame, "Visibility change during the preceding hour", nullptr},
    {kStormIntensityFrame, "Intensity of the storm or snow", nullptr},
    {kOtherPhenomenaGroup, nullptr, "Squall, funnel cloud or whirl"},
    {kOtherDirectionFrame, "Direction of other phenomena", nullptr},
    {kObservationInterrupted, "Observation Interrupted", "Returns every group to Nil"},
    {kDayList, "Records of the selected day", "Selecting a line shows its record on the panel"},
    {kRemark, nullptr, "Processed remark"},
    {kSelectedTime, nullptr, "Selected time"},
    {kSelectedDate, nullptr, "Selected date"},
};

const Reading *readingOf(const char *control)
{
    for (const Reading &r : kReadings) {
        if (QByteArray(r.control) == control)
            return &r;
    }
    return nullptr;
}

// The name assistive technology reads for a container: the one given to
// it, else its caption.
QString containerName(const EntryWindowWidgets &widgets, const char *container)
{
    auto *box = qobject_cast<QGroupBox *>(widgets.control(container));
    return box->accessibleName().isEmpty() ? box->title() : box->accessibleName();
}

} // namespace

void describeEntryWindow(const EntryWindowWidgets &widgets)
{
    // Containers come before what they hold, so each name is set before a
    // control inside is described by it.
    for (const WindowControl &control : entryWindowControls()) {
        QWidget *w = widgets.control(control.name);
        const Reading *reading = readingOf(control.name);
        if (reading && reading->name)
            w->setAccessibleName(QString::fromLatin1(reading->name));
        if (reading && reading->description)
            w->setAccessibleDescription(QString::fromLatin1(reading->description));
        else if (control.parent)
            w->setAccessibleDescription(containerName(widgets, control.parent));
        else if (control.kind == ControlKind::Button)
            w->setAccessibleDescription(w->toolTip());
    }
}

} // namespace kv
