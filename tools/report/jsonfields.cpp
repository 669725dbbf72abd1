/*
 * Turns the rows and slots of a day's lists into JSON arrays, and the remark rows also into a
 * table. Each builder walks its input once, in order, and appends one entry per row or slot, so an
 * empty input gives an empty array or a table with its header alone. They share no state.
 */
#include "jsonfields.h"

#include "viewtable.h"

#include <QJsonObject>

namespace kv::report {

namespace {

// A cell of the METAR list may hold more than one group ("VCSH TS").
void appendGroups(QJsonArray &groups, const QString &cell)
{
    // Skipping empty parts keeps blanks from becoming groups: " TS " adds just "TS", and a blank
    // cell adds nothing.
    for (const QString &group : cell.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        groups.append(group);
}

} // namespace

QJsonArray remarkRowsJson(const std::vector<RemarkRow> &rows)
{
    QJsonArray array;
    for (const RemarkRow &row : rows)
        array.append(QJsonObject{{QStringLiteral("time"), row.time},
                                 {QStringLiteral("remark"), row.remark},
                                 {QStringLiteral("utc"), row.utc}});
    return array;
}

ViewTable remarkRowsTable(const QDate &date, const std::vector<RemarkRow> &rows)
{
    ViewTable table{{QStringLiteral("date"), QStringLiteral("time"), QStringLiteral("remark")}, {}};
    for (const RemarkRow &row : rows)
        table.rows.push_back({date.toString(Qt::ISODate), row.time, row.remark});
    return table;
}

QJsonArray metarSlotsJson(const MetarTable &table, const QDate &date)
{
    QJsonArray slots;
    for (const MetarSlot &slot : table) {
        QJsonArray present;
        // The order of these calls is the order of the groups in the array.
        appendGroups(present, slot.present.precipitation);
        appendGroups(present, slot.present.obscuration);
        appendGroups(present, slot.present.other);
        QJsonArray recent;
        appendGroups(recent, slot.recent.precipitation);
        appendGroups(recent, slot.recent.storms);
        appendGroups(recent, slot.recent.funnelCloud);
        // "utc" comes from the slot's listed text, "utc_datetime" from its minute, so the two are
        // derived independently.
        slots.append(QJsonObject{{QStringLiteral("utc"), slot.time.trimmed()},
                                 {QStringLiteral("utc_datetime"), isoUtc(date, slot.minute)},
                                 {QStringLiteral("present"), present},
                                 {QStringLiteral("recent"), recent}});
    }
    return slots;
}

QJsonArray synopSlotsJson(const SynopTable &table, const QDate &date)
{
    QJsonArray slots;
    for (const SynopSlot &slot : table) {
        const QStringList cells = synopCells(slot);
        QJsonObject object{{QStringLiteral("utc_datetime"), isoUtc(date, slot.minute)}};
        // The table's "time" column is the listed UTC time.
        for (qsizetype i = 0; i < cells.size(); ++i) {
            // Cells and column names are paired by position, so synopCells and kSynopColumns must
            // keep the same order, with a name for each cell.
            const QString &column = kSynopColumns.at(i);
            object.insert(column == QLatin1String("time") ? QStringLiteral("utc") : column, cells.at(i));
        }
        slots.append(object);
    }
    return slots;
}

} // namespace kv::report
