/*
 * Answers two questions from a day's journal: which hash its last entry has, written out as the
 * digest view, and whether a line with a given hash is still in it. Both go through readJournalOf
 * with a callback that walks the lines in order, and both keep a missing journal apart from one
 * without a match.
 */
#include "journalviews.h"

#include "journal/journalfiles.h"
#include "dayfile/logerror.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace kv::report {

namespace {

// The hash of the journal's last line that holds an entry ("" when there is
// none), as the journal stood at `asOf` when given; nothing without a
// journal. Its damaged lines go to `damage`.
std::optional<QByteArray> lastEntryHash(const StationFiles &files, const QString &dayFile,
                                        const std::optional<QDateTime> &asOf, QStringList &damage)
{
    std::optional<QByteArray> last;
    readJournalOf(files, dayFile, [&](JournalReader &reader) {
        // Set before any line is read, so a journal without entries yields an empty hash while a
        // missing journal leaves the optional unset.
        last = QByteArray();
        // Whether an entry was applied plays no part here, so an empty DayFileFound is enough.
        AppliedEntries lines(reader, DayFileFound{});
        if (asOf)
            lines.endAfter(*asOf);
        while (const std::optional<HistoryLine> line = lines.next()) {
            if (line->line.entry)
                *last = line->line.hash;
            else
                damage << LogError::atLine(journalPathOf(dayFile), line->line.line, line->line.damage).message();
        }
    });
    return last;
}

} // namespace

bool putDigest(const DayStore &store, const QDate &date, const ReportOptions &options, bool first, const PutOutput &put,
               QStringList &damage)
{
    const std::optional<QByteArray> hash = lastEntryHash(store.files(), store.dayFilePath(date), options.asOf, damage);
    const QString day = date.toString(Qt::ISODate);
    // No journal and a journal without entries look the same from here on: null in JSON, an empty
    // cell in CSV, "-" in text.
    const QString digest = hash && !hash->isEmpty() ? QString::fromLatin1(*hash) : QString();
    switch (options.format) {
    case OutputFormat::Json: {
        const QJsonObject object{{QStringLiteral("date"), day},
                                 {QStringLiteral("view"), QStringLiteral("digest")},
                                 {QStringLiteral("digest"), digest.isEmpty() ? QJsonValue() : QJsonValue(digest)}};
        return put(QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n');
    }
    case OutputFormat::Csv:
        return put(csvRows({{QStringLiteral("date"), QStringLiteral("digest")}, {{day, digest}}}, first));
    case OutputFormat::Text:
        break;
    }
    return put(QStringLiteral("%1 %2\n").arg(day, digest.isEmpty() ? QStringLiteral("-") : digest).toUtf8());
}

bool journalHoldsLine(const StationFiles &files, const QString &dayFile, const QByteArray &lineHash, bool &journalThere)
{
    bool held = false;
    journalThere = readJournalOf(files, dayFile, [&](JournalReader &reader) {
        // Stops at the first match. No as-of limit applies, so the search may run to the journal's
        // end.
        while (!held) {
            const std::optional<JournalLine> line = reader.next();
            if (!line)
                break;
            held = line->hash == lineHash;
        }
    });
    return held;
}

} // namespace kv::report
