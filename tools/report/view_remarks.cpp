#include "reportviews.h"

#include "jsonfields.h"
#include "print/reportlayout.h"
#include "remarks/daylist.h"
#include "remarks/remark.h"

namespace kv::report {

namespace {

// Each row of the day: its time text ("PREV" for the carried-over state),
// its remark and when it began.
std::vector<RemarkRow> remarkRows(const ReportContext &context)
{
    const DayLog log = loadDay(context.store, context.date).dayLog;
    std::vector<RemarkRow> rows;
    for (int r = 0; r <= log.count(); ++r)
        rows.push_back({timeText(log, r).trimmed(), remarkOf(log.row(r)), isoUtc(context.date, log.row(r).minute())});
    return rows;
}

} // namespace

QStringList remarksView(const ReportContext &context)
{
    return dayListAsStrings(loadDay(context.store, context.date).dayLog);
}

QJsonObject remarksJson(const ReportContext &context)
{
    return {{QStringLiteral("rows"), remarkRowsJson(remarkRows(context))}};
}

ViewTable remarksTable(const ReportContext &context)
{
    return remarkRowsTable(context.date, remarkRows(context));
}

PrintDocument remarksPrintout(const ReportContext &context)
{
    return continuityReport(context.date, remarksView(context));
}

} // namespace kv::report
