/*
 * Collects the records that the slot codes look back on, treating two day indexes as one stretch
 * of time. A negative minute lies before midnight and gets kMinutesPerDay added to address the
 * previous day. Both gather functions take the stamped records first and then a state in force, so
 * that weather which began before the window still counts.
 */
#include "codes/recentwindows.h"

#include <algorithm>

namespace kv {

namespace {

// The records stamped firstOffset..lastOffset minutes before the slot, the
// selected day's first (they are the newer), then the previous day's.
void appendStampedBefore(const IndexedDay &logs, int slotMinute, int firstOffset, int lastOffset, RecentRows &out)
{
    const int newest = slotMinute - firstOffset;
    const int oldest = slotMinute - lastOffset;
    if (newest >= 0)
        logs.day.appendStamped(std::max(oldest, 0), newest, out);
    // For slot minute 30 with offsets 0 to 60, the selected day gives minutes 30 to 0 and the
    // previous day 1439 to 1410.
    if (oldest < 0)
        logs.prev.appendStamped(kMinutesPerDay + oldest, kMinutesPerDay + std::min(newest, -1), out);
}

void appendInForce(const MinuteIndex &log, int minute, RecentRows &out)
{
    // With the carried-over row at minute 0 there is always an answer.
    if (const auto r = log.recordInForce(minute, 0, false))
        out.push_back(log.windowRow(*r));
}

} // namespace

WindowRow slotState(const IndexedDay &logs, int slotMinute)
{
    const auto r = logs.day.recordInForce(slotMinute, 0, false);
    // Row 0 stands in when no row qualifies.
    return logs.day.windowRow(r.value_or(0));
}

void gatherMetarWindow(const IndexedDay &logs, int slotMinute, RecentRows &rows)
{
    constexpr int kWindow = 30;
    rows.clear();
    appendStampedBefore(logs, slotMinute, 1, kWindow, rows);
    const int start = slotMinute - kWindow;
    if (start >= 0)
        appendInForce(logs.day, start, rows);
    if (start <= 0)
        appendInForce(logs.prev, kMinutesPerDay + start, rows);
}

void gatherSynopWindow(const IndexedDay &logs, int slotMinute, int firstOffset, int lastOffset, RecentRows &rows)
{
    rows.clear();
    appendStampedBefore(logs, slotMinute, firstOffset, lastOffset, rows);

    const int oldest = slotMinute - lastOffset;
    const bool stampedAtStart = oldest >= 0 ? logs.day.stampedAt(oldest) : logs.prev.stampedAt(kMinutesPerDay + oldest);
    // A record at the very start replaces the earlier state, which would otherwise count against a
    // phenomenon that held throughout in pastWeather.
    if (stampedAtStart)
        return;

    const int before = oldest - 1;
    if (before >= 0) {
        if (const auto r = logs.day.recordInForce(before, 1, true)) {
            rows.push_back(logs.day.windowRow(*r));
            return;
        }
    }
    appendInForce(logs.prev, kMinutesPerDay + before, rows);
}

} // namespace kv
