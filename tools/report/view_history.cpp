/*
 * Writes the changes a day's journal records as JSON, CSV or text. putHistory walks the journal
 * once and passes each entry to changePiece, which picks the form and hands it to put straight
 * away. Damaged lines and clock notes go to separate lists, so they never mix with the output. The
 * JSON object is assembled from pieces, which makes the order of the put calls part of the format.
 */
#include "journalviews.h"

#include "journal/appliedentries.h"
#include "journal/clockgoingback.h"
#include "journal/journalfiles.h"
#include "dayfile/logerror.h"
#include "remarks/remark.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kv::report {

namespace {

// "hh:mm" of a record's minute; a minute outside the day as its number.
QString minuteText(int minute)
{
    if (minute < 0 || minute >= kMinutesPerDay)
        return QStringLiteral("minute %1").arg(minute);
    // Both parts are padded to two digits: minute 605 gives 605 / 60 = 10 and 605 % 60 = 5, so
    // "10:05".
    return QStringLiteral("%1:%2").arg(minute / 60, 2, 10, QLatin1Char('0')).arg(minute % 60, 2, 10, QLatin1Char('0'));
}

// The line must hold an entry, as it is dereferenced unchecked; putHistory sorts out the others
// first. The result is a heading followed by one indented line per record, the removed ones before
// the added.
QStringList changeLines(const HistoryLine &line)
{
    const JournalEntry &entry = *line.line.entry;
    // A change made outside was only found by the program that wrote the entry.
    const QString by = entry.kind == JournalKind::Outside ? QStringLiteral("found by") : QStringLiteral("by");
    // One arg() call with all six texts replaces the markers in a single pass, so a "%1" inside a
    // user or host name stays as it is. Chained calls would fill it in.
    QString heading = QStringLiteral("%1 %2 %3 %4 on %5 with %6")
                          .arg(journalTimeText(entry.time), journalKindWord(entry.kind), by, entry.user, entry.host,
                               entry.program);
    if (entry.kind == JournalKind::DamagedCut)
        heading += QStringLiteral(", kept as %1").arg(entry.kept);
    // Tested before applied, which says something only when the outcome is known.
    if (line.unknown)
        heading += QStringLiteral(" (unknown whether applied: nothing left tells)");
    else if (!line.applied)
        heading += QStringLiteral(" (not applied: the day file never reached it)");
    QStringList lines{heading};
    for (const JournalRecord &r : entry.removed)
        lines << QStringLiteral("  removed row %1: %2 %3").arg(r.row).arg(minuteText(r.minute()), remarkOf(r.record));
    for (const JournalRecord &r : entry.added)
        lines << QStringLiteral("  added row %1: %2 %3").arg(r.row).arg(minuteText(r.minute()), remarkOf(r.record));
    return lines;
}

QJsonArray recordsJson(const std::vector<JournalRecord> &records)
{
    QJsonArray array;
    for (const JournalRecord &r : records) {
        array.append(QJsonObject{{QStringLiteral("row"), r.row},
                                 {QStringLiteral("minute"), r.minute()},
                                 {QStringLiteral("codes"), codeDigitsOf(r.record)}});
    }
    return array;
}

// Needs a line with an entry, like changeLines. QJsonObject sorts its keys, so the order of the
// inserts does not show in the output. "applied" has three states: true, false, and null for
// unknown.
QJsonObject changeJson(const HistoryLine &line)
{
    const JournalEntry &entry = *line.line.entry;
    QJsonObject change{
        {QStringLiteral("time"), journalTimeText(entry.time)},
        {QStringLiteral("user"), entry.user},
        {QStringLiteral("host"), entry.host},
        {QStringLiteral("program"), entry.program},
        {QStringLiteral("kind"), journalKindWord(entry.kind)},
        {QStringLiteral("applied"), line.unknown ? QJsonValue() : QJsonValue(line.applied)},
        {QStringLiteral("removed"), recordsJson(entry.removed)},
        {QStringLiteral("added"), recordsJson(entry.added)},
    };
    // The key is present for this kind only, whereas the CSV has a "kept" column in every row.
    if (entry.kind == JournalKind::DamagedCut)
        change.insert(QStringLiteral("kept"), entry.kept);
    return change;
}

QByteArray compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The order must match the cells changeTable builds: the first eight describe the change and
// repeat in each of its rows, the last four describe one record.
const QStringList kCsvColumns = {QStringLiteral("date"),    QStringLiteral("time"),    QStringLiteral("user"),
                                 QStringLiteral("host"),    QStringLiteral("program"), QStringLiteral("kind"),
                                 QStringLiteral("applied"), QStringLiteral("kept"),    QStringLiteral("record"),
                                 QStringLiteral("row"),     QStringLiteral("minute"),  QStringLiteral("codes")};

// One row per record the change removed or added; one without a record
// for a change that lists none.
ViewTable changeTable(const QDate &date, const HistoryLine &line)
{
    const JournalEntry &entry = *line.line.entry;
    const QStringList change = {date.toString(Qt::ISODate),
                                journalTimeText(entry.time),
                                entry.user,
                                entry.host,
                                entry.program,
                                journalKindWord(entry.kind),
                                line.unknown   ? QStringLiteral("unknown")
                                : line.applied ? QStringLiteral("true")
                                               : QStringLiteral("false"),
                                entry.kept};
    ViewTable table{kCsvColumns, {}};
    // The pairs hold pointers, so the record lists are not copied.
    for (const auto &[word, records] :
         {std::pair{QStringLiteral("removed"), &entry.removed}, std::pair{QStringLiteral("added"), &entry.added}}) {
        for (const JournalRecord &r : *records) {
            table.rows.push_back(change + QStringList{word, QString::number(r.row), QString::number(r.minute()),
                                                      codeDigitsOf(r.record)});
        }
    }
    // Four empty cells keep the row as wide as the header: 8 + 4 = 12.
    if (table.rows.empty())
        table.rows.push_back(change + QStringList{QString(), QString(), QString(), QString()});
    return table;
}

// What a change is written as in each form; `listed`: changes of the date
// before it.
QByteArray changePiece(const ReportOptions &options, const QDate &date, const HistoryLine &line, int listed)
{
    switch (options.format) {
    case OutputFormat::Json:
        // The comma goes before every change but the first of the date, so the array needs no
        // trimming at its end.
        return (listed ? "," : "") + compact(changeJson(line));
    case OutputFormat::Csv:
        // No header here, since putHistory writes it once ahead of the rows.
        return csvRows(changeTable(date, line), false);
    case OutputFormat::Text:
        break;
    }
    return changeLines(line).join(QLatin1Char('\n')).toUtf8() + '\n';
}

} // namespace

// Returns false as soon as put does, and writes nothing more after that. Damaged lines and clock
// warnings do not affect the result.
bool putHistory(const DayStore &store, const QDate &date, const ReportOptions &options, bool first,
                const PutOutput &put, QStringList &damage, QStringList &warnings)
{
    const bool json = options.format == OutputFormat::Json;
    // The object of the date is written a change at a time, with its keys
    // in the order Qt writes them, so that a long day is never held whole.
    if (!put(json ? QByteArray("{\"changes\":[") : QByteArray()))
        return false;
    // Written apart from the rows, so the header appears even when the first date has no change.
    if (options.format == OutputFormat::Csv && first && !put(csvRows({kCsvColumns, {}}, true)))
        return false;
    const QString dayFile = store.dayFilePath(date);
    bool ok = true;
    int listed = 0;
    readJournalOf(store.files(), dayFile, [&](JournalReader &reader) {
        // The state of the day file is passed in because this view, unlike the digest, shows
        // whether each entry was applied.
        AppliedEntries entries(reader, dayFileFound(store.files(), dayFile));
        if (options.asOf)
            entries.endAfter(*options.asOf);
        ClockGoingBack clock;
        while (ok) {
            const std::optional<HistoryLine> line = entries.next();
            if (!line)
                break;
            // Asked before the damage check, so the clock sees damaged lines as well and in
            // journal order.
            if (const std::optional<QString> note = clock.noteOn(line->line))
                warnings << clockWarning(date, *note);
            if (!line->line.entry) {
                damage << LogError::atLine(journalPathOf(dayFile), line->line.line, line->line.damage).message();
                // Skipped without raising the count, so a damaged line ahead of the first change
                // does not cause a leading comma.
                continue;
            }
            ok = put(changePiece(options, date, *line, listed));
            ++listed;
        }
    });
    if (!ok)
        return false;
    if (json) {
        // Closes what the first put opened. A date without changes comes out as
        // {"changes":[],"date":"2026-12-22","view":"history"}.
        return put("],\"date\":\"" + date.toString(Qt::ISODate).toLatin1() + "\",\"view\":\"history\"}\n");
    }
    // Only text says that nothing was found: the put is reached with a count of 0 and a format
    // other than CSV, and JSON has already returned.
    return listed > 0 || options.format == OutputFormat::Csv || put("no change recorded\n");
}

} // namespace kv::report
