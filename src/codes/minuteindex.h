#pragma once

#include "codes/rowbits.h"
#include "store/daylog.h"

#include <optional>
#include <vector>

namespace kv {

// One record as a window of the codes sees it: the record and its code bits.
struct WindowRow {
    const CodeRow *record = nullptr;
    const RowBits *bits = nullptr;
};

using RecentRows = std::vector<WindowRow>;

// The rows of one loaded day ordered by minute, so that the codes find the
// record in force at a minute, and the records stamped in a span of minutes,
// without stepping through the day minute by minute. The order is taken from
// the minutes themselves, not from the rows, so a damaged file whose records
// are out of minute order gives the same answers as a minute-by-minute scan.
// Refers to the log, which must outlive it.
class MinuteIndex {
public:
    explicit MinuteIndex(const DayLog &log);
    MinuteIndex(const MinuteIndex &) = delete; // holds pointers into itself
    MinuteIndex &operator=(const MinuteIndex &) = delete;

    const DayLog &log() const { return *m_log; }
    WindowRow windowRow(int r) const { return {&m_log->row(r), &m_bits[static_cast<std::size_t>(r)]}; }

    // The row in force at a minute: among rows lowestRow..count (lowestRow
    // is 0 or 1) the one with the latest minute not after it, and among
    // equal minutes the highest row, the one recorded last. With
    // stopAtMinuteZero only minutes from 0 on count. Empty when no row
    // qualifies.
    std::optional<int> recordInForce(int minute, int lowestRow, bool stopAtMinuteZero) const;

    // Appends the records (rows 1..count) stamped from minute `newest` down
    // to minute `oldest`: newest minute first, lower rows first within one
    // minute.
    void appendStamped(int oldest, int newest, RecentRows &out) const;

    // Whether some record (rows 1..count) is stamped at the minute.
    bool stampedAt(int minute) const;

private:
    struct Entry {
        int minute;
        int row;
        WindowRow window;
    };

    const DayLog *m_log;
    std::vector<RowBits> m_bits;   // rows 0..count
    std::vector<Entry> m_byMinute; // rows 1..count by minute, then by row
};

} // namespace kv
