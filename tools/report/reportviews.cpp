/*
 * Holds the table of views, tying each name to the functions that produce its text, JSON, CSV and
 * printed forms. Both name lists are read off that table in its order, so a row added there needs
 * no second edit.
 */
#include "reportviews.h"

namespace kv::report {

const std::vector<ReportView> &reportViews()
{
    static const std::vector<ReportView> views = {
        {QStringLiteral("remarks"), remarksView, remarksJson, remarksTable, remarksPrintout,
         QStringLiteral("continuity remarks")},
        {QStringLiteral("metar"), metarView, metarJson, metarTable},
        {QStringLiteral("synop"), synopView, synopJson, synopTable},
        {QStringLiteral("codes"), codesView, codesJson, codesTable, codesPrintout,
         QStringLiteral("METAR and SYNOP codes")},
        {QStringLiteral("summary"), summaryView, summaryJson, summaryTable, summaryPrintout,
         QStringLiteral("weather summary")},
    };
    return views;
}

QStringList viewNames()
{
    QStringList names;
    for (const ReportView &view : reportViews())
        names << view.name;
    return names;
}

QStringList printableViewNames()
{
    QStringList names;
    for (const ReportView &view : reportViews()) {
        // An empty std::function tests false: metar and synop stop after their table function, so
        // they are left out here.
        if (view.printed)
            names << view.name;
    }
    return names;
}

} // namespace kv::report
