#include "reportviews.h"

#include "jsonfields.h"
#include "print/reportlayout.h"
#include "remarks/daylist.h"
#include "remarks/remark.h"

namespace kv::report {

QStringList remarksView(const ReportContext &context)
{
    return dayList(loadDay(context.store, context.date).dayLog);
}

QJsonObject remarksJson(const ReportContext &context)
{
    const DayLog log = loadDay(context.store, context.date).dayLog;
    std::vector<RemarkRow> rows;
    for (int r = 0; r <= log.count(); ++r)
        rows.push_back({timeText(log, r).trimmed(), remarkOf(log.row(r))});
    return {{QStringLiteral("rows"), remarkRowsJson(rows)}};
}

PrintDocument remarksPrintout(const ReportContext &context)
{
    return continuityReport(context.date, remarksView(context));
}

} // namespace kv::report
