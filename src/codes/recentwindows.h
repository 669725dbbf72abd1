#pragma once

#include "codes/minuteindex.h"
#include "store/daylog.h"

namespace kv {

// The selected day and the day before, indexed for the codes. Refers to the
// loaded day, which must outlive it.
struct IndexedDay {
    explicit IndexedDay(const LoadedDay &loaded) : day(loaded.dayLog), prev(loaded.prevDayLog) {}
    MinuteIndex day;
    MinuteIndex prev;
};

// The codes in force at a slot minute (0..1440): the selected day's record
// stamped last at or before it, else its carried-over row.
WindowRow slotState(const IndexedDay &logs, int slotMinute);

// The 30 minutes before a METAR slot, the slot minute itself excluded: the
// records stamped 1 to 30 minutes before it, newest minute first, then the
// state in force at the window's start. At 00:30 the start is midnight, so
// both today's state at 00:00 and the previous day's last state close it.
// The rows go into `rows`, replacing what it held: the codes reuse one
// buffer from slot to slot.
void gatherMetarWindow(const IndexedDay &logs, int slotMinute, RecentRows &rows);

// The records stamped from `lastOffset` down to `firstOffset` minutes before
// a SYNOP slot, newest minute first; then, unless a record is stamped exactly
// `lastOffset` minutes before the slot, the state in force just before the
// window. For that state the previous day's log stands in for the selected
// day's carried-over row. Minutes before midnight are the previous day's.
// The rows replace what `rows` held.
void gatherSynopWindow(const IndexedDay &logs, int slotMinute, int firstOffset, int lastOffset, RecentRows &rows);

} // namespace kv
