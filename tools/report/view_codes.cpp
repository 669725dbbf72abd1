#include "reportviews.h"

#include "codes/codeslines.h"

namespace kv::report {

namespace {

CodesTables codesOf(const ReportContext &context)
{
    return makecodes(setdate(context.store, context.date), context.clock);
}

} // namespace

QStringList metarView(const ReportContext &context)
{
    return metarLines(codesOf(context));
}

QStringList synopView(const ReportContext &context)
{
    return synopLines(codesOf(context));
}

} // namespace kv::report
