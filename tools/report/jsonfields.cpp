#include "jsonfields.h"

#include <QJsonObject>

namespace kv::report {

namespace {

// A cell of the METAR list may hold more than one group ("VCSH TS").
void appendGroups(QJsonArray &groups, const QString &cell)
{
    for (const QString &group : cell.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        groups.append(group);
}

} // namespace

QJsonArray remarkRowsJson(const std::vector<RemarkRow> &rows)
{
    QJsonArray array;
    for (const RemarkRow &row : rows)
        array.append(QJsonObject{{QStringLiteral("time"), row.time}, {QStringLiteral("remark"), row.remark}});
    return array;
}

QJsonArray metarSlotsJson(const MetarTable &table)
{
    QJsonArray slots;
    for (const MetarSlot &slot : table) {
        QJsonArray present;
        appendGroups(present, slot.present.precipitation);
        appendGroups(present, slot.present.obscuration);
        appendGroups(present, slot.present.other);
        QJsonArray recent;
        appendGroups(recent, slot.recent.precipitation);
        appendGroups(recent, slot.recent.storms);
        appendGroups(recent, slot.recent.funnelCloud);
        slots.append(QJsonObject{{QStringLiteral("utc"), slot.time.trimmed()},
                                 {QStringLiteral("present"), present},
                                 {QStringLiteral("recent"), recent}});
    }
    return slots;
}

QJsonArray synopSlotsJson(const SynopTable &table)
{
    QJsonArray slots;
    for (const SynopSlot &slot : table) {
        // The time text is the local hour (or blanks) in columns 1-2 and the
        // UTC time in columns 5-9.
        slots.append(QJsonObject{{QStringLiteral("lst"), slot.time.left(2).trimmed()},
                                 {QStringLiteral("utc"), slot.time.mid(4, 5)},
                                 {QStringLiteral("ww"), slot.wwText.trimmed()},
                                 {QStringLiteral("w1w2"), slot.pastWeatherText.trimmed()},
                                 {QStringLiteral("960ww"), slot.additionalText.trimmed()}});
    }
    return slots;
}

} // namespace kv::report
