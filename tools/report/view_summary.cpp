#include "reportviews.h"

#include "print/reportlayout.h"
#include "summary/summary.h"

namespace kv::report {

QStringList summaryView(const ReportContext &context)
{
    return openSummary(context.store, context.date).lines;
}

PrintDocument summaryPrintout(const ReportContext &context)
{
    return summaryReport(context.date, summaryView(context));
}

} // namespace kv::report
