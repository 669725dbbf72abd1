#include "reportviews.h"

namespace kv::report {

const std::vector<ReportView> &reportViews()
{
    static const std::vector<ReportView> views = {
        {QStringLiteral("remarks"), remarksView},
        {QStringLiteral("metar"), metarView},
        {QStringLiteral("synop"), synopView},
    };
    return views;
}

} // namespace kv::report
