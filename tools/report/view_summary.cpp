#include "reportviews.h"

#include "jsonfields.h"
#include "print/reportlayout.h"
#include "summary/summary.h"

namespace kv::report {

namespace {

// The summary's rows as the JSON and the table give them: the LST time
// text, the remark, when the state began in UTC.
std::vector<RemarkRow> summaryRows(const ReportContext &context)
{
    std::vector<RemarkRow> rows;
    for (const SummaryRow &row : openSummary(context.store, context.date).rows)
        rows.push_back({row.time, row.remark, isoUtc(row.utc)});
    return rows;
}

} // namespace

QStringList summaryView(const ReportContext &context)
{
    return openSummary(context.store, context.date).lines;
}

QJsonObject summaryJson(const ReportContext &context)
{
    return {{QStringLiteral("rows"), remarkRowsJson(summaryRows(context))}};
}

// The local day that belongs to the date is the date in LST.
ViewTable summaryTable(const ReportContext &context)
{
    return remarkRowsTable(context.date, summaryRows(context));
}

PrintDocument summaryPrintout(const ReportContext &context)
{
    return summaryReport(context.date, summaryView(context));
}

} // namespace kv::report
