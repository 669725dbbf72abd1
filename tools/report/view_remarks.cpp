#include "reportviews.h"

#include "print/reportlayout.h"
#include "remarks/daylist.h"

namespace kv::report {

QStringList remarksView(const ReportContext &context)
{
    return dayList(loadDay(context.store, context.date).dayLog);
}

PrintDocument remarksPrintout(const ReportContext &context)
{
    return continuityReport(context.date, remarksView(context));
}

} // namespace kv::report
