#include "reportviews.h"

#include "jsonfields.h"

#include "codes/codeslines.h"
#include "print/reportlayout.h"

namespace kv::report {

namespace {

CodesTables codesOf(const ReportContext &context)
{
    return makeCodes(loadDay(context.store, context.date), context.clock);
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

QJsonObject metarJson(const ReportContext &context)
{
    return {{QStringLiteral("slots"), metarSlotsJson(codesOf(context).metar)}};
}

QJsonObject synopJson(const ReportContext &context)
{
    return {{QStringLiteral("slots"), synopSlotsJson(codesOf(context).synop)}};
}

QStringList codesView(const ReportContext &context)
{
    const CodesTables tables = codesOf(context);
    return codesReportRows(metarLines(tables), synopLines(tables));
}

QJsonObject codesJson(const ReportContext &context)
{
    const CodesTables tables = codesOf(context);
    return {{QStringLiteral("metar"), metarSlotsJson(tables.metar)},
            {QStringLiteral("synop"), synopSlotsJson(tables.synop)}};
}

PrintDocument codesPrintout(const ReportContext &context)
{
    const CodesTables tables = codesOf(context);
    return codesReport(context.date, metarLines(tables), synopLines(tables));
}

} // namespace kv::report
