#include "reportviews.h"

#include "remarks/daylist.h"

namespace kv::report {

QStringList remarksView(const ReportContext &context)
{
    return dayList(setdate(context.store, context.date).dayLog);
}

} // namespace kv::report
