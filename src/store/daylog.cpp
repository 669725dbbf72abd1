#include "store/daylog.h"

#include "dayfile/dayfileformat.h"
#include "store/daystore.h"
#include "dayfile/logerror.h"
#include "journal/recorddiff.h"

#include <QDir>

#include <exception>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace kv {

CodeRow &DayLog::row(int r)
{
    return const_cast<CodeRow &>(std::as_const(*this).row(r));
}

const CodeRow &DayLog::row(int r) const
{
    if (r == 0)
        return m_carried;
    if (r >= 1 && r <= count())
        return m_records[static_cast<std::size_t>(r - 1)];
    if (r == count() + 1)
        return m_spare;
    throw std::out_of_range("no row " + std::to_string(r) + " in the day log");
}

void DayLog::insert(int at, const CodeRow &record)
{
    if (at < 1 || at > count() + 1)
        throw std::out_of_range("no place " + std::to_string(at) + " to insert a record");
    m_records.insert(m_records.begin() + (at - 1), record);
}

void DayLog::remove(int r)
{
    // Row 0 is the carried-over state and the last row the spare one:
    // neither is a record that could be removed.
    if (r < 1 || r > count())
        throw std::out_of_range("no record " + std::to_string(r) + " to remove");
    m_records.erase(m_records.begin() + (r - 1));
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

// The last record of a day other than the selected one, if it has any:
// the others are not kept. Any damage fails the load.
std::optional<CodeRow> lastRecordOf(const DayStore &store, const QDate &date)
{
    std::optional<CodeRow> last;
    const ParsedDayFile parsed = store.readDay(date, [&](const CodeRow &record) { last = record; });
    if (parsed.damage)
        throw damageError(store, date, *parsed.damage);
    return last;
}

// What a load keeps of the day before: the records stamped from
// kDayBeforeKeptFrom on and, of those stamped earlier, the one in force at
// that minute (the latest minute, and of equal minutes the last in the
// file), in file order; and its last record, whose codes the selected day
// carries over. Any damage fails the load.
struct DayBefore {
    std::vector<CodeRow> kept;
    std::optional<CodeRow> last;
};

DayBefore readDayBefore(const DayStore &store, const QDate &date)
{
    DayBefore before;
    std::optional<CodeRow> inForce;
    std::size_t inForceAt = 0;
    const ParsedDayFile parsed = store.readDay(date, [&](const CodeRow &record) {
        if (record.minute() >= kDayBeforeKeptFrom) {
            before.kept.push_back(record);
        } else if (!inForce || record.minute() >= inForce->minute()) {
            inForce = record;
            inForceAt = before.kept.size();
        }
        before.last = record;
    });
    if (parsed.damage)
        throw damageError(store, date, *parsed.damage);
    if (inForce)
        before.kept.insert(before.kept.begin() + std::ptrdiff_t(inForceAt), *inForce);
    return before;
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
std::vector<CodeRow> readSelectedDay(const DayStore &store, const QDate &date)
{
    ParsedDayFile parsed = store.readDayToEdit(date);
    if (!parsed.damage)
        return std::move(parsed.records);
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
        if (const std::optional<CodeRow> last = lastRecordOf(store, date.addDays(-k))) {
            CodeRow row;
            row.copyCodesFrom(*last);
            return row;
        }
    }
    return CodeRow::nil();
}

// Leaves the records that stay when repeats are removed one at a time,
// each time the first record that repeats the row before it (row 0 being
// each of `firstRows` in turn, over and over), until none is left. Of a run
// of equal records the earliest stays; leading runs equal to one of the
// first rows go. That end does not depend on the order of the removals, so
// it is found in one pass, in the records' own storage.
void removeRepeats(std::vector<CodeRow> &records, std::initializer_list<CodeRow> firstRows)
{
    const auto repeatsAFirstRow = [&](const CodeRow &record) {
        for (const CodeRow &row : firstRows) {
            if (record.sameCodes(row))
                return true;
        }
        return false;
    };
    // The leading records that repeat a first row go; of each run that
    // follows, its first record stays.
    auto kept = records.begin();
    while (kept != records.end() && repeatsAFirstRow(*kept))
        ++kept;
    auto out = records.begin();
    for (auto in = kept; in != records.end(); ++in) {
        if (out == records.begin() || !in->sameCodes(*(out - 1)))
            *out++ = *in;
    }
    records.erase(out, records.end());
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
    std::vector<CodeRow> records = readSelectedDay(store, date);
    const std::size_t stored = records.size();

    // Repeats are collapsed first against an all-zero row 0 (a first record
    // with no code set goes), then against the carried-over state, and again
    // until nothing repeats. Each removal is final, but the day file is
    // written once with all of them: every file between would load to the
    // same end. Should an earlier day fail to read, the file first gets what
    // the removals before that read would have left.
    removeRepeats(records, {CodeRow{}});
    // The selected day looks back four days, the day before first: its last
    // record if it has one, else what it carried over.
    CodeRow dayCarry;
    try {
        // The day before looks back three days from itself. Of those days
        // only their last records are held, and they are read first; a
        // failure among them counts only after the day before read soundly,
        // as if they had been read after it.
        CodeRow prevCarry;
        std::exception_ptr carryFailure;
        try {
            prevCarry = carriedOver(store, date, 2, kLookBackDays);
        } catch (const LogError &) {
            carryFailure = std::current_exception();
        }
        DayBefore before = readDayBefore(store, date.addDays(-1));
        if (carryFailure)
            std::rethrow_exception(carryFailure);
        loaded.prevDayLog = DayLog(std::move(before.kept));
        loaded.prevDayLog.row(0) = prevCarry;
        dayCarry = prevCarry;
        if (before.last)
            dayCarry.copyCodesFrom(*before.last);
    } catch (const LogError &) {
        if (records.size() != stored)
            store.saveDayFile(date, records, JournalKind::RepeatRemoved);
        throw;
    }
    removeRepeats(records, {CodeRow{}, dayCarry});
    if (records.size() != stored)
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
