/*
 * Produces the metar, synop and codes views as text, JSON and CSV, and the printout of the codes.
 * Each function derives the day's tables through codesOf() and hands them to the shared line, cell
 * or JSON helpers, so the forms differ only in layout. The CSV forms also go through slotTable(),
 * which puts the date in front of every row.
 */
#include "reportviews.h"

#include "jsonfields.h"

#include "codes/codeslines.h"
#include "print/reportlayout.h"

#include <QRegularExpression>
#include <functional>

namespace kv::report {

namespace {

// Loads and derives the day anew on each call, so callers that need both METAR and SYNOP keep one
// result and take both halves from it.
CodesTables codesOf(const ReportContext &context)
{
    return makeCodes(loadDay(context.store, context.date), context.clock);
}

// One row per slot: the date, then the cells the slot's list shows.
ViewTable slotTable(const ReportContext &context, const QStringList &columns, std::size_t count,
                    const std::function<QStringList(std::size_t)> &cells)
{
    // `cells` must return as many values as `columns` has names, or the row no longer lines up
    // with the header.
    ViewTable table{QStringList{QStringLiteral("date")} + columns, {}};
    for (std::size_t i = 0; i < count; ++i)
        table.rows.push_back(QStringList{context.date.toString(Qt::ISODate)} + cells(i));
    return table;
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
    return {{QStringLiteral("slots"), metarSlotsJson(codesOf(context).metar, context.date)}};
}

QJsonObject synopJson(const ReportContext &context)
{
    return {{QStringLiteral("slots"), synopSlotsJson(codesOf(context).synop, context.date)}};
}

QStringList codesView(const ReportContext &context)
{
    const CodesTables tables = codesOf(context);
    return codesReportRows(metarLines(tables), synopLines(tables));
}

QJsonObject codesJson(const ReportContext &context)
{
    const CodesTables tables = codesOf(context);
    return {{QStringLiteral("metar"), metarSlotsJson(tables.metar, context.date)},
            {QStringLiteral("synop"), synopSlotsJson(tables.synop, context.date)}};
}

ViewTable metarTable(const ReportContext &context)
{
    const MetarTable slots = codesOf(context).metar;
    return slotTable(context, kMetarColumns, slots.size(), [&](std::size_t i) { return metarCells(slots[i]); });
}

ViewTable synopTable(const ReportContext &context)
{
    const SynopTable slots = codesOf(context).synop;
    return slotTable(context, kSynopColumns, slots.size(), [&](std::size_t i) { return synopCells(slots[i]); });
}

// The rows of the printed codes: each METAR slot beside the SYNOP slot of
// the same line, whose time column is named apart from the METAR's.
ViewTable codesTable(const ReportContext &context)
{
    const CodesTables tables = codesOf(context);
    QStringList synopColumns = kSynopColumns;
    // The anchors limit the renaming to a column called exactly "time"; it works on a copy, as
    // kSynopColumns also heads the synop table.
    synopColumns.replaceInStrings(QRegularExpression(QStringLiteral("^time$")), QStringLiteral("synop_time"));
    // METAR slots set the number of rows. Where SYNOP has fewer, blanks keep the width: with 3
    // METAR and 2 SYNOP slots, row i = 2 ends in one empty cell per SYNOP column.
    return slotTable(context, kMetarColumns + synopColumns, tables.metar.size(), [&](std::size_t i) {
        const QStringList synop = i < tables.synop.size() ? synopCells(tables.synop[i])
                                                          : QStringList(kSynopColumns.size(), QString());
        return metarCells(tables.metar[i]) + synop;
    });
}

PrintDocument codesPrintout(const ReportContext &context)
{
    const CodesTables tables = codesOf(context);
    return codesReport(context.date, metarLines(tables), synopLines(tables));
}

} // namespace kv::report
