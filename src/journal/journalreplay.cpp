#include "journal/journalreplay.h"

#include "journal/appliedentries.h"
#include "dayfile/dayfileformat.h"
#include "dayfile/logerror.h"

#include <algorithm>

namespace kv {

namespace {

std::vector<JournalRecord> byRow(std::vector<JournalRecord> records)
{
    std::sort(records.begin(), records.end(),
              [](const JournalRecord &a, const JournalRecord &b) { return a.row < b.row; });
    return records;
}

std::optional<int> repeatedRow(const std::vector<JournalRecord> &sorted)
{
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        if (sorted[i].row == sorted[i - 1].row)
            return sorted[i].row;
    }
    return std::nullopt;
}

QString timeOfRecord(const CodeRow &record)
{
    const int minute = record.minute();
    if (minute < 0 || minute >= kMinutesPerDay)
        return QStringLiteral("minute %1").arg(minute);
    return QStringLiteral("%1:%2").arg(minute / 60, 2, 10, QLatin1Char('0')).arg(minute % 60, 2, 10, QLatin1Char('0'));
}

// The records without the removed ones, each checked at its row.
std::optional<QString> takeOut(std::vector<CodeRow> &records, const std::vector<JournalRecord> &removed)
{
    if (const std::optional<int> row = repeatedRow(removed))
        return QStringLiteral("it removes row %1 twice").arg(*row);
    std::vector<CodeRow> kept;
    kept.reserve(records.size());
    std::size_t next = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (next < removed.size() && removed[next].row == static_cast<int>(i) + 1) {
            if (!(records[i] == removed[next].record)) {
                return QStringLiteral("it removes the record of %1 at row %2, but that row holds another record")
                    .arg(timeOfRecord(removed[next].record))
                    .arg(removed[next].row);
            }
            ++next;
            continue;
        }
        kept.push_back(records[i]);
    }
    if (next < removed.size()) {
        return QStringLiteral("it removes row %1, but the day holds %2 records")
            .arg(removed[next].row)
            .arg(records.size());
    }
    records = std::move(kept);
    return std::nullopt;
}

// The records with the added ones at their rows after the change.
std::optional<QString> putIn(std::vector<CodeRow> &records, const std::vector<JournalRecord> &added)
{
    if (const std::optional<int> row = repeatedRow(added))
        return QStringLiteral("it adds row %1 twice").arg(*row);
    const std::size_t total = records.size() + added.size();
    if (total > static_cast<std::size_t>(kMaxRecords) + 1)
        return QStringLiteral("the day would hold more records than a day file can");
    if (!added.empty() && static_cast<std::size_t>(added.back().row) > total)
        return QStringLiteral("it adds row %1, but the day then holds %2 records").arg(added.back().row).arg(total);
    std::vector<CodeRow> merged;
    merged.reserve(total);
    std::size_t next = 0;
    std::size_t old = 0;
    for (std::size_t row = 1; row <= total; ++row) {
        if (next < added.size() && static_cast<std::size_t>(added[next].row) == row)
            merged.push_back(added[next++].record);
        else
            merged.push_back(records[old++]);
    }
    records = std::move(merged);
    return std::nullopt;
}

// What the verification holds between two lines of the journal.
struct VerifyState {
    std::vector<CodeRow> records;
    QByteArray prevLineHash;
    QByteArray lastAfter; // the state the day stands in after the applied entries so far
    bool anyEntry = false;
    int lastEntry = 0;
    QDateTime lastTime;
};

std::optional<QString> entryFault(const HistoryLine &line, VerifyState &state)
{
    const JournalEntry &entry = *line.line.entry;
    if (!state.anyEntry && !entry.prev.isEmpty())
        return QStringLiteral("the first entry is chained to an entry before it");
    if (state.anyEntry && entry.prev != state.prevLineHash) {
        return QStringLiteral("it is not chained to entry %1 as that line stands: an entry was changed or removed")
            .arg(line.line.line - 1);
    }
    if (state.anyEntry && entry.before != state.lastAfter)
        return QStringLiteral("it does not start from the day as the entries before it left it");
    if (!state.anyEntry)
        state.lastAfter = entry.before;
    state.anyEntry = true;
    if (!line.applied)
        return std::nullopt;
    if (std::optional<QString> why = applyChange(state.records, entry))
        return why;
    // A file found changed outside may have been written in any form the
    // reader accepts; its hash is taken as recorded.
    if (entry.kind != JournalKind::Outside && sha256Hex(formatDayFile(state.records)) != entry.after)
        return QStringLiteral("replaying it does not give the day file it records");
    state.lastAfter = entry.after;
    return std::nullopt;
}

std::optional<QString> dayFileFault(const VerifyState &state, const std::optional<QByteArray> &dayFileHash)
{
    // A day file of no bytes is what a power cut or a kill can leave of one
    // being made where the file system cannot make it whole at once: a day
    // without records, which is what the journal leaves when it holds none.
    static const QByteArray kNoBytes = sha256Hex(QByteArray());
    if (dayFileHash == kNoBytes && state.records.empty())
        return std::nullopt;
    if (state.lastAfter.isEmpty()) {
        if (dayFileHash)
            return QStringLiteral("the day file exists, but the journal has it not made yet");
        return std::nullopt;
    }
    if (!dayFileHash)
        return QStringLiteral("the day file is missing");
    if (*dayFileHash != state.lastAfter)
        return QStringLiteral("the day file does not hold the day as the journal leaves it: it was changed outside");
    return std::nullopt;
}

} // namespace

std::optional<QString> applyChange(std::vector<CodeRow> &records, const JournalEntry &entry)
{
    std::vector<CodeRow> changed = records;
    if (std::optional<QString> why = takeOut(changed, byRow(entry.removed)))
        return why;
    if (std::optional<QString> why = putIn(changed, byRow(entry.added)))
        return why;
    records = std::move(changed);
    return std::nullopt;
}

std::optional<JournalFault> verifyJournal(JournalReader &reader, const DayFileFound &dayFile,
                                          const std::optional<QDateTime> &asOf)
{
    AppliedEntries entries(reader, dayFile);
    if (asOf)
        entries.endAfter(*asOf);
    VerifyState state;
    while (std::optional<HistoryLine> line = entries.next()) {
        if (!line->line.entry) {
            return JournalFault{
                line->line.line, {}, QStringLiteral("the line holds no entry: %1").arg(line->line.damage), true};
        }
        if (std::optional<QString> why = entryFault(*line, state))
            return JournalFault{line->line.line, line->line.entry->time, *why};
        state.prevLineHash = line->line.hash;
        state.lastEntry = line->line.line;
        state.lastTime = line->line.entry->time;
    }
    // Nothing journaled yet, or the day file has changed since the instant
    // (by a later entry, or by another hand after it).
    if (!state.anyEntry || entries.endedEarly())
        return std::nullopt;
    if (asOf && dayFile.changed && *dayFile.changed > *asOf)
        return std::nullopt;
    if (std::optional<QString> why = dayFileFault(state, dayFile.hash))
        return JournalFault{state.lastEntry, state.lastTime, *why};
    return std::nullopt;
}

namespace {

// Whether the day file as it stands is not how it stood at the instant:
// its bytes are not what the journal leaves, and it changed after then.
bool changedSince(const DayFileFound &dayFile, const QByteArray &journalState, const QDateTime &instant)
{
    if (dayFile.hash.value_or(QByteArray()) == journalState)
        return false;
    return dayFile.changed && *dayFile.changed > instant;
}

} // namespace

DayAsOf dayAsOf(JournalReader &reader, const QString &journalPath, const QDateTime &instant,
                const DayFileFound &dayFile)
{
    AppliedEntries entries(reader, dayFile);
    entries.endAfter(instant);
    DayAsOf day;
    bool fileMade = false;
    QByteArray state; // the day file's hash as the entries so far leave it
    while (std::optional<HistoryLine> line = entries.next()) {
        if (!line->line.entry)
            throw LogError::atLine(journalPath, line->line.line, line->line.damage);
        const JournalEntry &entry = *line->line.entry;
        if (!line->applied && !line->unknown)
            continue;
        if (std::optional<QString> why = applyChange(day.records, entry)) {
            throw LogError::atLine(journalPath, line->line.line,
                                   QStringLiteral("the change cannot be replayed: %1").arg(*why));
        }
        fileMade = true;
        state = entry.after;
    }
    if (!fileMade && entries.firstBefore())
        state = *entries.firstBefore(); // as the day stood before its first change
    if (!entries.endedEarly() && !changedSince(dayFile, state, instant))
        return {}; // no change after the instant
    if (entries.firstBefore() && !entries.firstBefore()->isEmpty())
        fileMade = true; // the day file was there before its first change
    // A damaged-cut next, starting from the day as it then stood: the day
    // was damaged, as the copy the cut kept holds it.
    const std::optional<JournalLine> &next = entries.firstAfter();
    if (next && next->entry && next->entry->kind == JournalKind::DamagedCut && !state.isEmpty() &&
        next->entry->before == state) {
        day.source = DayAsOf::Source::Damaged;
        day.cutLine = next->line;
        day.keptCopy = next->entry->kept;
        day.keptHash = state;
        return day;
    }
    day.source = fileMade ? DayAsOf::Source::Replayed : DayAsOf::Source::NoFile;
    return day;
}

} // namespace kv
