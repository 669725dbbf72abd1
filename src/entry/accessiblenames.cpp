#include "entry/accessiblenames.h"

#include "entry/controltable.h"

#include <QByteArray>
#include <QGroupBox>
#include <QWidget>

namespace kv {

namespace {

struct Reading {
    const char *control;
    const char *name;        // nullptr: the caption or text
    const char *description; // nullptr: that of its container
};

// The frames without caption, named by what they choose, and the controls
// whose caption or text does not say what they are.
constexpr Reading kReadings[] = {
    {"Frame1", nullptr, "Kind of precipitation report, with lightning and thunder"},
    {"Frame3", "Distance or type of adjacent precipitation", nullptr},
    {"Frame4", "Intensity and kind of precipitation", nullptr},
    {"Frame5", "Lightning or thunder", nullptr},
    {"Frame2", "Direction of adjacent precipitation, lightning or thunder", nullptr},
    {"Frame6", nullptr, "Obscuration phenomenon"},
    {"Frame10", "Direction of obscuration", nullptr},
    {"Frame12", "Visibility change during the preceding hour", nullptr},
    {"Frame8", "Intensity of the storm or snow", nullptr},
    {"Frame9", nullptr, "Squall, funnel cloud or whirl"},
    {"Frame11", "Direction of other phenomena", nullptr},
    {"Check11", "Observation Interrupted", "Returns every group to Nil"},
    {"HScroll1", "Time of the record", nullptr}, // described by itself, with its time
    {"List1", "Records of the selected day", "Selecting a line shows its record on the panel"},
    {"Label1", nullptr, "Processed remark"},
    {"Label2", nullptr, "Selected time"},
    {"Label3", nullptr, "Selected date"},
};

const Reading *readingOf(const char *control)
{
    for (const Reading &r : kReadings) {
        if (QByteArray(r.control) == control)
            return &r;
    }
    return nullptr;
}

QWidget *named(QWidget &window, const char *name)
{
    return window.findChild<QWidget *>(QString::fromLatin1(name));
}

// The name assistive technology reads for a container: the one given to
// it, else its caption.
QString containerName(QWidget &window, const char *container)
{
    auto *box = qobject_cast<QGroupBox *>(named(window, container));
    return box->accessibleName().isEmpty() ? box->title() : box->accessibleName();
}

} // namespace

void describeEntryWindow(QWidget &window)
{
    // Containers come before what they hold, so each name is set before a
    // control inside is described by it.
    for (const WindowControl &control : entryWindowControls()) {
        QWidget *w = named(window, control.name);
        const Reading *reading = readingOf(control.name);
        if (reading && reading->name)
            w->setAccessibleName(QString::fromLatin1(reading->name));
        if (reading && reading->description)
            w->setAccessibleDescription(QString::fromLatin1(reading->description));
        else if (control.parent)
            w->setAccessibleDescription(containerName(window, control.parent));
        else if (control.kind == ControlKind::Button)
            w->setAccessibleDescription(w->toolTip());
    }
}

} // namespace kv
