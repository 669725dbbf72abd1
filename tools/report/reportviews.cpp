#include "reportviews.h"

namespace kv::report {

const std::vector<ReportView> &reportViews()
{
    static const std::vector<ReportView> views = {
        {QStringLiteral("remarks"), remarksView, remarksPrintout},
        {QStringLiteral("metar"), metarView},
        {QStringLiteral("synop"), synopView},
        {QStringLiteral("codes"), codesView, codesPrintout},
        {QStringLiteral("summary"), summaryView, summaryPrintout},
    };
    return views;
}

} // namespace kv::report
