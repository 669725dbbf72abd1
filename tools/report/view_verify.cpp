#include "journalviews.h"

#include "journal/appliedentries.h"
#include "journal/clockgoingback.h"
#include "journal/journalfiles.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace kv::report {

namespace {

// The notes of entries timed before the entry before them, up to the
// instant of --as-of: the journal is read once more, as the verdict needs
// it whole.
void noteClockGoingBack(const DayStore &store, const QDate &date, const ReportOptions &options, QStringList &warnings)
{
    readJournalOf(store.files(), store.dayFilePath(date), [&](JournalReader &reader) {
        AppliedEntries entries(reader, std::nullopt);
        if (options.asOf)
            entries.endAfter(*options.asOf);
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

bool putVerdict(const DayStore &store, const QDate &date, const ReportOptions &options, bool first,
                const PutOutput &put, QStringList &warnings)
{
    const std::optional<JournalFault> fault = verifyDayFile(store.files(), store.dayFilePath(date), options.asOf);
    noteClockGoingBack(store, date, options, warnings);
    const QString day = date.toString(Qt::ISODate);
    const QString time = !fault                  ? QString()
                         : fault->time.isValid() ? journalTimeText(fault->time)
                                                 : QStringLiteral("unreadable");
    if (options.format == OutputFormat::Json) {
        QJsonObject object{{QStringLiteral("date"), day},
                           {QStringLiteral("view"), QStringLiteral("verify")},
                           {QStringLiteral("ok"), !fault}};
        if (fault) {
            object.insert(QStringLiteral("entry"), fault->entry);
            object.insert(QStringLiteral("time"), fault->time.isValid() ? QJsonValue(time) : QJsonValue());
            object.insert(QStringLiteral("reason"), fault->reason);
        }
        put(QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n');
        return !fault;
    }
    if (options.format == OutputFormat::Csv) {
        const QStringList columns = {QStringLiteral("date"), QStringLiteral("ok"), QStringLiteral("entry"),
                                     QStringLiteral("time"), QStringLiteral("reason")};
        const QStringList row = {day, fault ? QStringLiteral("false") : QStringLiteral("true"),
                                 fault ? QString::number(fault->entry) : QString(),
                                 fault && fault->time.isValid() ? time : QString(), fault ? fault->reason : QString()};
        put(csvRows({columns, {row}}, first));
        return !fault;
    }
    if (!fault) {
        put("ok\n");
        return true;
    }
    put(QStringLiteral("%1: entry %2 (%3): %4\n").arg(day).arg(fault->entry).arg(time, fault->reason).toUtf8());
    return false;
}

} // namespace kv::report
