#include "reportviews.h"

namespace kv::report {

const std::vector<ReportView> &reportViews()
{
    static const std::vector<ReportView> views = {
        {QStringLiteral("remarks"), remarksView, remarksJson, remarksPrintout},
        {QStringLiteral("metar"), metarView, metarJson},
        {QStringLiteral("synop"), synopView, synopJson},
        {QStringLiteral("codes"), codesView, codesJson, codesPrintout},
        {QStringLiteral("summary"), summaryView, summaryJson, summaryPrintout},
    };
    return views;
}

} // namespace kv::report
