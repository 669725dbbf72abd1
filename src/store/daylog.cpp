#include "store/daylog.h"

#include "dayfile/dayfileformat.h"
#include "store/daystore.h"
#include "dayfile/logerror.h"
#include "journal/recorddiff.h"

#include <QDir>

#include <initializer_list>
#include <stdexcept>
#include <string>

namespace kv {

DayLog::DayLog(std::vector<CodeRow> records)
{
    m_rows.reserve(records.size() + 2);
    m_rows.emplace_back();
    for (CodeRow &record : records)
        m_rows.push_back(record);
    m_rows.emplace_back();
}

std::vector<CodeRow> DayLog::records() const
{
    return {m_rows.begin() + 1, m_rows.end() - 1};
}

void DayLog::insert(int at, const CodeRow &record)
{
    if (at < 1 || at > count() + 1)
        throw std::out_of_range("no place " + std::to_string(at) + " to insert a record");
    m_rows.insert(m_rows.begin() + at, record);
}

void DayLog::remove(int r)
{
    // Row 0 is the carried-over state and the last row the spare one:
    // neither is a record that could be removed.
    if (r < 1 || r > count())
        throw std::out_of_range("no record " + std::to_string(r) + " to remove");
    m_rows.erase(m_rows.begin() + r);
}

int DayLog::firstRepeat() const
{
    for (int r = 1; r <= count(); ++r) {
        if (row(r).sameCodes(row(r - 1)))
            return r;
    }
    return 0;
}

namespace {

LogError damageError(const DayStore &store, const QDate &date, const DayFileDamage &damage)
{
    return LogError::atLine(store.dayFilePath(date), damage.line, damage.what);
}

// Reads a day other than the selected one: any damage fails the load.
DayLog readEarlierDay(const DayStore &store, const QDate &date)
{
    ParsedDayFile parsed = store.readDay(date);
    if (parsed.damage)
        throw damageError(store, date, *parsed.damage);
    return DayLog(std::move(parsed.records));
}

QString recordsBeforeIt(std::size_t count)
{
    if (count == 1)
        return QStringLiteral("the 1 record before it");
    return QStringLiteral("the %1 records before it").arg(count);
}

// Reads the selected day. When only its last announced record is damaged,
// the file's bytes are first kept beside it, then the day is saved without
// that record before the failure is reported, so the next start finds a
// sound file and nothing of what the file held is lost.
DayLog readSelectedDay(const DayStore &store, const QDate &date)
{
    ParsedDayFile parsed = store.readDayToEdit(date);
    if (!parsed.damage)
        return DayLog(std::move(parsed.records));
    LogError error = damageError(store, date, *parsed.damage);
    if (parsed.damagedInLastRecord()) {
        // The observer must learn of the damage even when the repair fails.
        QString copy;
        try {
            copy = store.keepDamagedCopy(date);
            store.saveDayFile(date, parsed.records, JournalKind::DamagedCut, copy);
        } catch (const LogError &saveError) {
            if (!copy.isEmpty())
                store.dropDamagedCopyIfUnneeded(date, copy);
            throw LogError(error.message() + QStringLiteral(". The day file could not be saved without it: ") +
                           saveError.message());
        }
        // A store that only reads must not send anyone looking for a copy
        // that was never made.
        if (store.keepsWritesInMemory()) {
            throw LogError(error.message() + QStringLiteral(". Read without it, the day has %1; "
                                                            "nothing was written to the data directory.")
                                                 .arg(recordsBeforeIt(parsed.records.size())));
        }
        throw LogError(error.message() + QStringLiteral(". The day file was saved with %1. "
                                                        "The file as it was is kept as %2.")
                                             .arg(recordsBeforeIt(parsed.records.size()))
                                             .arg(QDir::toNativeSeparators(copy)));
    }
    throw error;
}

// The state in force when a day began: the last record of the nearest of
// the given earlier days that has records, else the Nil state.
CodeRow carriedOver(const DayStore &store, const QDate &date, int firstBack, int lastBack)
{
    for (int k = firstBack; k <= lastBack; ++k) {
        const DayLog earlier = readEarlierDay(store, date.addDays(-k));
        if (earlier.count() > 0) {
            CodeRow row;
            row.copyCodesFrom(earlier.row(earlier.count()));
            return row;
        }
    }
    return CodeRow::nil();
}

// The records left when repeats are removed one at a time, each time the
// first record that repeats the row before it (row 0 being each of
// `firstRows` in turn, over and over), until none is left. Of a run of
// equal records the earliest stays; leading runs equal to one of the first
// rows go. That end does not depend on the order of the removals, so it is
// found in one pass.
std::vector<CodeRow> withoutRepeats(const std::vector<CodeRow> &records, std::initializer_list<CodeRow> firstRows)
{
    std::vector<CodeRow> kept;
    kept.reserve(records.size());
    for (const CodeRow &record : records) {
        if (kept.empty() || !record.sameCodes(kept.back()))
            kept.push_back(record);
    }
    std::size_t first = 0;
    const auto repeatsAFirstRow = [&](const CodeRow &record) {
        for (const CodeRow &row : firstRows) {
            if (record.sameCodes(row))
                return true;
        }
        return false;
    };
    while (first < kept.size() && repeatsAFirstRow(kept[first]))
        ++first;
    kept.erase(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(first));
    return kept;
}

// The kind of change a difference of records shows by itself.
JournalKind changeShownBy(const RecordDiff &diff)
{
    if (diff.removed.empty())
        return JournalKind::Added;
    if (diff.added.empty())
        return JournalKind::Deleted;
    if (diff.removed.size() == 1 && diff.added.size() == 1 && diff.removed[0].row != diff.added[0].row)
        return JournalKind::Moved;
    return JournalKind::Changed;
}

} // namespace

void saveDay(const DayStore &store, const QDate &date, const DayLog &dayLog, JournalKind kind)
{
    store.saveDayFile(date, dayLog.records(), kind);
}

void saveDay(const DayStore &store, const QDate &date, const DayLog &dayLog)
{
    std::vector<CodeRow> stored;
    if (store.files().state(store.dayFilePath(date)).isFile)
        stored = store.readDay(date).records;
    saveDay(store, date, dayLog, changeShownBy(diffRecords(stored, dayLog.records())));
}

LoadedDay loadDay(const DayStore &store, const QDate &date)
{
    for (int k = 0; k <= kLookBackDays; ++k)
        store.ensureDayFile(date.addDays(-k));

    LoadedDay loaded;
    loaded.date = date;
    const std::vector<CodeRow> stored = readSelectedDay(store, date).records();

    // Repeats are collapsed first against an all-zero row 0 (a first record
    // with no code set goes), then against the carried-over state, and again
    // until nothing repeats. Each removal is final, but the day file is
    // written once with all of them: every file between would load to the
    // same end. Should an earlier day fail to read, the file first gets what
    // the removals before that read would have left.
    std::vector<CodeRow> records = withoutRepeats(stored, {CodeRow{}});
    try {
        loaded.prevDayLog = readEarlierDay(store, date.addDays(-1));
        // The day before looks back three days from itself.
        loaded.prevDayLog.row(0) = carriedOver(store, date, 2, kLookBackDays);
    } catch (const LogError &) {
        if (records.size() != stored.size())
            store.saveDayFile(date, records, JournalKind::RepeatRemoved);
        throw;
    }
    // The selected day looks back four days, the day before first: its last
    // record if it has one, else what it carried over.
    const DayLog &before = loaded.prevDayLog;
    CodeRow dayCarry = before.row(0);
    if (before.count() > 0)
        dayCarry.copyCodesFrom(before.row(before.count()));

    records = withoutRepeats(records, {CodeRow{}, dayCarry});
    if (records.size() != stored.size())
        store.saveDayFile(date, records, JournalKind::RepeatRemoved);
    loaded.dayLog = DayLog(std::move(records));
    loaded.dayLog.row(0) = dayCarry;
    return loaded;
}

LoadedDay deleteRecord(const DayStore &store, const LoadedDay &day, int editIndex)
{
    DayLog shortened = day.dayLog;
    shortened.remove(editIndex);
    saveDay(store, day.date, shortened, JournalKind::Deleted);
    return loadDay(store, day.date);
}

} // namespace kv
