#include "log/daylog.h"

#include "log/dayfileformat.h"
#include "log/daystore.h"
#include "log/logerror.h"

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
    const ParsedDayFile parsed = parseDayFile(store.readDayFile(date));
    if (parsed.damage)
        throw damageError(store, date, *parsed.damage);
    return DayLog(parsed.records);
}

// Reads the selected day. When only its last announced record is damaged,
// the day is saved without it before the failure is reported, so the next
// start finds a sound file.
DayLog readSelectedDay(const DayStore &store, const QDate &date)
{
    const ParsedDayFile parsed = parseDayFile(store.readDayFile(date));
    if (!parsed.damage)
        return DayLog(parsed.records);
    LogError error = damageError(store, date, *parsed.damage);
    if (parsed.damagedInLastRecord()) {
        // The observer must learn of the damage even when the repair fails.
        try {
            store.writeDayFile(date, parsed.records);
        } catch (const LogError &saveError) {
            throw LogError(error.message() + QStringLiteral(". The day file could not be saved without it: ") +
                           saveError.message());
        }
        throw LogError(error.message() +
                       QStringLiteral(". The day file was saved with the %1 records before it.")
                           .arg(parsed.records.size()));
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

// Removes one repeated record and saves the day at once, as every removal
// is final and written before the day is looked at again.
void removeAndSave(const DayStore &store, const QDate &date, DayLog &dayLog, int r)
{
    dayLog.remove(r);
    saveDay(store, date, dayLog);
}

} // namespace

void saveDay(const DayStore &store, const QDate &date, const DayLog &dayLog)
{
    store.writeDayFile(date, dayLog.records());
}

LoadedDay loadDay(const DayStore &store, const QDate &date)
{
    for (int k = 0; k <= kLookBackDays; ++k)
        store.ensureDayFile(date.addDays(-k));

    LoadedDay loaded;
    loaded.date = date;
    loaded.dayLog = readSelectedDay(store, date);

    // Every removal of a repeat saves the day and loads it again; the day
    // file then holds exactly the tables in memory, so the load goes on from
    // them instead of reading the file back. Each pass first compares the
    // first record with an all-zero row 0 (removing a first record that has
    // no code set), then with the carried-over state.
    bool earlierDaysRead = false;
    CodeRow dayCarry;
    for (;;) {
        loaded.dayLog.row(0) = CodeRow{};
        if (const int r = loaded.dayLog.firstRepeat()) {
            removeAndSave(store, date, loaded.dayLog, r);
            continue;
        }
        if (!earlierDaysRead) {
            loaded.prevDayLog = readEarlierDay(store, date.addDays(-1));
            // The day before looks back three days from itself.
            loaded.prevDayLog.row(0) = carriedOver(store, date, 2, kLookBackDays);
            // The selected day looks back four days, the day before first:
            // its last record if it has one, else what it carried over.
            const DayLog &before = loaded.prevDayLog;
            dayCarry = before.row(0);
            if (before.count() > 0)
                dayCarry.copyCodesFrom(before.row(before.count()));
            earlierDaysRead = true;
        }
        loaded.dayLog.row(0) = dayCarry;
        if (const int r = loaded.dayLog.firstRepeat()) {
            removeAndSave(store, date, loaded.dayLog, r);
            continue;
        }
        return loaded;
    }
}

LoadedDay deleteRecord(const DayStore &store, const LoadedDay &day, int editIndex)
{
    DayLog shortened = day.dayLog;
    shortened.remove(editIndex);
    saveDay(store, day.date, shortened);
    return loadDay(store, day.date);
}

} // namespace kv
