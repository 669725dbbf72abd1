/*
 * Turns tables into CSV bytes, and times and code slots into the text cells that fill such tables.
 * csvOf builds each line with csvRecord, which quotes its fields through csvField.
 */
#include "viewtable.h"

#include <QTimeZone>

namespace kv::report {

namespace {

QByteArray csvField(const QString &text)
{
    // Testing the UTF-8 bytes is enough, as no byte of a multibyte character equals one of these
    // four signs.
    QByteArray bytes = text.toUtf8();
    if (!bytes.contains(',') && !bytes.contains('"') && !bytes.contains('\n') && !bytes.contains('\r'))
        return bytes;
    // Quotes inside are doubled: a"b becomes "a""b".
    return '"' + bytes.replace("\"", "\"\"") + '"';
}

QByteArray csvRecord(const QStringList &fields)
{
    QByteArray record;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            record += ',';
        record += csvField(fields.at(i));
    }
    return record + "\r\n";
}

// A list of groups as the METAR cell shows them, one blank between two.
QString groups(std::initializer_list<QString> cells)
{
    QStringList present;
    for (const QString &cell : cells) {
        // Skipping empty cells keeps a missing group from leaving a double blank.
        if (!cell.isEmpty())
            present << cell;
    }
    return present.join(QLatin1Char(' '));
}

} // namespace

QByteArray csvOf(const ViewTable &table)
{
    QByteArray csv = csvRecord(table.columns);
    for (const QStringList &row : table.rows)
        csv += csvRecord(row);
    return csv;
}

QString isoUtc(const QDateTime &utc)
{
    return utc.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss'Z'"));
}

QString isoUtc(const QDate &date, int minute)
{
    // Seconds are added to midnight because QTime cannot hold minute 1440; minute 630 gives 10:30.
    return isoUtc(QDateTime(date, QTime(0, 0), QTimeZone::utc()).addSecs(60 * minute));
}

QStringList metarCells(const MetarSlot &slot)
{
    return {slot.time.trimmed(), groups({slot.present.precipitation, slot.present.obscuration, slot.present.other}),
            groups({slot.recent.precipitation, slot.recent.storms, slot.recent.funnelCloud})};
}

// The cells follow the order of kSynopColumns. A time text of 19, two blanks and 10:00 gives the
// cells 19 and 10:00.
QStringList synopCells(const SynopSlot &slot)
{
    // The time text is the local hour (or blanks) in columns 1-2 and the
    // UTC time in columns 5-9.
    return {slot.time.left(2).trimmed(), slot.time.mid(4, 5), slot.wwText.trimmed(), slot.pastWeatherText.trimmed(),
            slot.additionalText.trimmed()};
}

} // namespace kv::report
