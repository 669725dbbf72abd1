#include "reportviews.h"

#include "jsonfields.h"
#include "print/reportlayout.h"
#include "summary/summary.h"

namespace kv::report {

namespace {

// Every summary line is a time text of five characters ("PREV " or the LST
// "hh:mm"), a blank and the remark.
constexpr int kTimeTextWidth = 5;

} // namespace

QStringList summaryView(const ReportContext &context)
{
    return openSummary(context.store, context.date).lines;
}

QJsonObject summaryJson(const ReportContext &context)
{
    std::vector<RemarkRow> rows;
    for (const QString &line : summaryView(context))
        rows.push_back({line.left(kTimeTextWidth).trimmed(), line.mid(kTimeTextWidth + 1)});
    return {{QStringLiteral("rows"), remarkRowsJson(rows)}};
}

PrintDocument summaryPrintout(const ReportContext &context)
{
    return summaryReport(context.date, summaryView(context));
}

} // namespace kv::report
