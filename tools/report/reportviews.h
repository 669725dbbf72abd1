#pragma once

#include "log/clock.h"
#include "log/daylog.h"
#include "log/daystore.h"

#include <QStringList>
#include <functional>
#include <vector>

namespace kv::report {

// What every view is given: the store, the clock and the selected date.
// A view does its own loading, the same the program does when that date
// is opened, and returns the lines it prints.
struct ReportContext {
    const DayStore &store;
    const Clock &clock;
    QDate date;
};

struct ReportView {
    QString name;
    std::function<QStringList(const ReportContext &)> lines;
};

// Every view the tool offers, in the order the usage text lists them.
const std::vector<ReportView> &reportViews();

// The entry window's day list for the selected date.
QStringList remarksView(const ReportContext &context);

// The codes window's two lists for the selected date, headings included.
QStringList metarView(const ReportContext &context);
QStringList synopView(const ReportContext &context);

} // namespace kv::report
