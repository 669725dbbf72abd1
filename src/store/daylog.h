#pragma once

#include "record/coderow.h"
#include "journal/journalentry.h"

#include <QDate>
#include <vector>

namespace kv {

class DayStore;

// The loaded records of one day: row 0 is the state carried over from
// earlier days (minute 0), rows 1..count() are the day's records in file
// order, and one spare all-zero row follows so that row 1 can always be read.
// The records are held as they were read, in the storage they were read
// into: a load keeps one copy of the day.
class DayLog {
public:
    DayLog() = default;
    explicit DayLog(std::vector<CodeRow> records) : m_records(std::move(records)) {}

    int count() const { return static_cast<int>(m_records.size()); }
    CodeRow &row(int r);
    const CodeRow &row(int r) const;

    // Rows 1..count(), as they are written to the day file.
    const std::vector<CodeRow> &records() const { return m_records; }

    // Inserts a record as row `at` (1..count()+1); later rows move down.
    void insert(int at, const CodeRow &record);
    // Removes row r (1..count()); later rows move up and keep their minutes.
    void remove(int r);

    // The first row r >= 1 whose codes repeat row r - 1, or 0 when none does.
    int firstRepeat() const;

private:
    CodeRow m_carried;
    std::vector<CodeRow> m_records;
    CodeRow m_spare;
};

// Of the day before, the codes read only its last six hours (the past
// weather of the 00 UTC report looks that far back): the records stamped
// from 18:00 UTC on, and the state in force just before. A load keeps no
// more of it, so that a busy day before is not held whole.
inline constexpr int kDayBeforeKeptFrom = 18 * 60;

// The tables a load fills: the selected day and the day before it.
struct LoadedDay {
    QDate date;
    DayLog dayLog; // the selected day, repeats collapsed
    // The day before as the codes read it, its records as stored: those
    // stamped from kDayBeforeKeptFrom on and, of the earlier ones, the one
    // in force then (the latest minute, the last in the file of equal
    // minutes), in file order. Row 0 is what it carried over.
    DayLog prevDayLog;

    int dayCount() const { return dayLog.count(); }
    int prevCount() const { return prevDayLog.count(); }
};

// Days looked back for the carried-over state of the selected day.
inline constexpr int kLookBackDays = 4;

// Loads a date: creates the missing day files of that date and the four days
// before it, reads the date and the day before (keeping of it what the codes
// read), works out both carried-over rows and collapses repeated records, saving the day file after every
// record it removes. Throws LogError on any failure; a damaged last record
// of the selected day is cut off and the file saved before the error.
LoadedDay loadDay(const DayStore &store, const QDate &date);

// Writes the selected day's file from rows 1..count() of its log, the
// change journaled as `kind`.
void saveDay(const DayStore &store, const QDate &date, const DayLog &dayLog, JournalKind kind);
// The same, journaled as the kind the change of records shows (added,
// deleted, moved, else changed).
void saveDay(const DayStore &store, const QDate &date, const DayLog &dayLog);

// Removes record `editIndex` (1..dayCount()) of the loaded day, saves the
// day file and loads the day again.
LoadedDay deleteRecord(const DayStore &store, const LoadedDay &day, int editIndex);

} // namespace kv
