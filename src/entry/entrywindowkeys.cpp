#include "entry/entrywindowkeys.h"

#include "entry/controlnames.h"
#include "entry/controltable.h"
#include "entry/entrywindowlayout.h"

#include <QByteArray>
#include <QWidget>

namespace kv {

namespace {

using namespace controls;

bool isIn(const WindowControl &control, const char *container)
{
    return container ? control.parent && QByteArray(control.parent) == container : !control.parent;
}

// A container's controls in Tab order: its options, then everything else in
// the order of the control table, nested frames with their own controls.
void appendContainer(const EntryWindowWidgets &widgets, const char *container, std::vector<QWidget *> &order)
{
    const auto &controls = entryWindowControls();
    for (const WindowControl &control : controls) {
        if (isIn(control, container) && control.kind == ControlKind::Option)
            order.push_back(widgets.control(control.name));
    }
    for (const WindowControl &control : controls) {
        if (!isIn(control, container) || control.kind == ControlKind::Option)
            continue;
        if (control.kind == ControlKind::Frame)
            appendContainer(widgets, control.name, order);
        else
            order.push_back(widgets.control(control.name));
    }
}

// The commands below the panel, column by column from the left, each
// column from the top.
constexpr const char *kBelowThePanel[] = {kTimeSelector, kPrevious, kNext,    kToday, kNow,   kProcess, kRecord,
                                          kDelete,       kPrint,    kSummary, kCodes, kAbout, kQuit,    kDayList};

} // namespace

void arrangeEntryTabOrder(const EntryWindowWidgets &widgets)
{
    std::vector<QWidget *> order;
    for (const char *group : {kPrecipitationGroup, kObscurationGroup, kOtherPhenomenaGroup})
        appendContainer(widgets, group, order);
    order.push_back(widgets.control(kObservationInterrupted));
    for (const char *name : kBelowThePanel)
        order.push_back(widgets.control(name));
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

} // namespace kv
