/*
 * Checks a day's journal and writes the outcome as JSON, CSV or text. verdictOf first has the
 * journal verified and, only if that finds no fault, looks for the digest the archive kept; the
 * resulting Verdict is what the three writers work from. A second reading of the journal collects
 * notes on clocks going back, which become warnings and leave the verdict alone.
 */
#include "journalviews.h"

#include "journal/appliedentries.h"
#include "journal/clockgoingback.h"
#include "journal/journalfiles.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace kv::report {

namespace {

// What a date fails by: a journal entry or line that does not hold, or a
// digest the archive kept whose line the journal no longer holds.
struct Verdict {
    std::optional<JournalFault> fault;
    QString digest; // the kept digest that failed, when that is the fault
    // Empty while ok() is true, filled for either kind of failure.
    QString reason;

    // At most one of the two is set, as verdictOf returns on a fault before it looks at the
    // digest.
    bool ok() const { return !fault && digest.isEmpty(); }
};

Verdict verdictOf(const StationFiles &files, const QString &dayFile, const ReportOptions &options,
                  const std::optional<QByteArray> &stored)
{
    Verdict verdict;
    // The as-of instant limits this check only; the search for the kept digest below covers the
    // whole journal.
    verdict.fault = verifyDayFile(files, dayFile, options.asOf);
    if (verdict.fault) {
        verdict.reason = verdict.fault->reason;
        return verdict;
    }
    // A digest of no journal says nothing about a journal made since.
    if (stored && !stored->isEmpty()) {
        // Filled in by journalHoldsLine; it tells a journal that lost the line from one that is
        // gone.
        bool journal = false;
        const bool held = journalHoldsLine(files, dayFile, *stored, journal);
        if (!held) {
            verdict.digest = QString::fromLatin1(*stored);
            verdict.reason = journal ? QStringLiteral(
                                           "the journal no longer holds the entry this digest names: it "
                                           "was rewritten since the digest was taken")
                                     : QStringLiteral("the journal that held the entry this digest names is gone");
        }
    }
    return verdict;
}

// Empty where there is no time to give: without a fault, or when the fault lies on a line that
// holds no entry. An entry whose time is invalid gives "unreadable" instead, so the two cases stay
// apart.
QString timeText(const Verdict &verdict)
{
    if (!verdict.fault || verdict.fault->noEntry)
        return {};
    return verdict.fault->time.isValid() ? journalTimeText(verdict.fault->time) : QStringLiteral("unreadable");
}

QByteArray jsonVerdict(const QString &day, const Verdict &verdict)
{
    QJsonObject object{{QStringLiteral("date"), day},
                       {QStringLiteral("view"), QStringLiteral("verify")},
                       {QStringLiteral("ok"), verdict.ok()}};
    if (verdict.fault) {
        // The same number counts lines or entries depending on noEntry, so the key says which is
        // meant.
        const QString number = verdict.fault->noEntry ? QStringLiteral("line") : QStringLiteral("entry");
        object.insert(number, verdict.fault->entry);
        const QString time = timeText(verdict);
        // Written as null rather than left out, so a fault comes with a "time" key in either case.
        object.insert(QStringLiteral("time"), time.isEmpty() ? QJsonValue() : QJsonValue(time));
    }
    if (!verdict.digest.isEmpty())
        object.insert(QStringLiteral("digest"), verdict.digest);
    if (!verdict.ok())
        object.insert(QStringLiteral("reason"), verdict.reason);
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

// The number goes into "entry" or "line", never both. A fault at entry 7 puts 7 in the third cell
// and leaves the sixth empty; a fault at a line without an entry does the reverse. The row must
// keep the order of the columns.
QByteArray csvVerdict(const QString &day, const Verdict &verdict, bool first)
{
    const QStringList columns = {QStringLiteral("date"),  QStringLiteral("ok"),     QStringLiteral("entry"),
                                 QStringLiteral("time"),  QStringLiteral("reason"), QStringLiteral("line"),
                                 QStringLiteral("digest")};
    const std::optional<JournalFault> &fault = verdict.fault;
    const QString number = fault ? QString::number(fault->entry) : QString();
    const QStringList row = {day,
                             verdict.ok() ? QStringLiteral("true") : QStringLiteral("false"),
                             fault && !fault->noEntry ? number : QString(),
                             timeText(verdict),
                             verdict.reason,
                             fault && fault->noEntry ? number : QString(),
                             verdict.digest};
    return csvRows({columns, {row}}, first);
}

// The order of the tests matters: once ok() is false and the digest is empty, a fault must be set,
// which is what allows the unchecked access in the last two returns.
QByteArray textVerdict(const QString &day, const Verdict &verdict)
{
    if (verdict.ok())
        return "ok\n";
    if (!verdict.digest.isEmpty())
        return QStringLiteral("%1: digest %2: %3\n").arg(day, verdict.digest, verdict.reason).toUtf8();
    if (verdict.fault->noEntry)
        return QStringLiteral("%1: line %2: %3\n").arg(day).arg(verdict.fault->entry).arg(verdict.reason).toUtf8();
    // The reason is filled in with the last call, so a percent marker in its text is not taken for
    // a place to fill.
    return QStringLiteral("%1: entry %2 (%3): %4\n")
        .arg(day)
        .arg(verdict.fault->entry)
        .arg(timeText(verdict), verdict.reason)
        .toUtf8();
}

// The notes of entries timed before the entry before them, up to the
// instant of --as-of: the journal is read once more, as the verdict needs
// it whole.
void noteClockGoingBack(const DayStore &store, const QDate &date, const ReportOptions &options, QStringList &warnings)
{
    readJournalOf(store.files(), store.dayFilePath(date), [&](JournalReader &reader) {
        AppliedEntries entries(reader, DayFileFound{});
        if (options.asOf)
            entries.endAfter(*options.asOf);
        // One instance serves the whole journal, because each line is judged against those before
        // it.
        ClockGoingBack clock;
        while (const std::optional<HistoryLine> line = entries.next()) {
            if (const std::optional<QString> note = clock.noteOn(line->line))
                warnings << clockWarning(date, *note);
        }
    });
}

} // namespace

QString clockWarning(const QDate &date, const QString &note)
{
    return QStringLiteral("warning: %1: %2").arg(date.toString(Qt::ISODate), note);
}

// The result is the verdict, not whether put succeeded as with putDigest and putHistory: false
// means that the date failed its check.
bool putVerdict(const DayStore &store, const QDate &date, const ReportOptions &options, bool first,
                const PutOutput &put, const std::optional<QByteArray> &stored, QStringList &warnings)
{
    const Verdict verdict = verdictOf(store.files(), store.dayFilePath(date), options, stored);
    // Runs for a failed verdict too, so the warnings do not depend on the outcome.
    noteClockGoingBack(store, date, options, warnings);
    const QString day = date.toString(Qt::ISODate);
    switch (options.format) {
    case OutputFormat::Json:
        put(jsonVerdict(day, verdict));
        break;
    case OutputFormat::Csv:
        put(csvVerdict(day, verdict, first));
        break;
    case OutputFormat::Text:
        put(textVerdict(day, verdict));
        break;
    }
    return verdict.ok();
}

} // namespace kv::report
