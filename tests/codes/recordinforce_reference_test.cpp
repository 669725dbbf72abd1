// The indexed lookups against the minute-by-minute procedure they replace,
// on random logs that include repeated and out-of-order minutes.

#include "codes/recentwindows.h"
#include "codesfixture.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <optional>
#include <random>

using namespace kv;
using namespace kv::test;

namespace {

// Steps down one minute at a time, scanning the rows from the highest down
// at every minute.
std::optional<int> literalRecordInForce(const DayLog &log, int minute, int lowestRow, bool stopAtMinuteZero)
{
    for (int x = minute;; --x) {
        for (int r = log.count(); r >= lowestRow; --r) {
            if (log.row(r).minute() == x)
                return r;
        }
        if (stopAtMinuteZero && x - 1 < 0)
            return std::nullopt;
        if (x < -kMinutesPerDay) // the literal procedure would never end
            return std::nullopt;
    }
}

using Rows = std::vector<const CodeRow *>;

void literalAppendStamped(const LoadedDay &day, int slotMinute, int k, Rows &out, int &lastHit)
{
    const int m = slotMinute - k;
    const DayLog &log = m >= 0 ? day.dayLog : day.prevDayLog;
    const int wanted = m >= 0 ? m : kMinutesPerDay + m;
    for (int r = 1; r <= log.count(); ++r) {
        if (log.row(r).minute() == wanted) {
            out.push_back(&log.row(r));
            lastHit = k;
        }
    }
}

Rows literalMetarWindow(const LoadedDay &day, int t)
{
    Rows rows;
    int lastHit = 0;
    for (int k = 1; k <= 30; ++k)
        literalAppendStamped(day, t, k, rows, lastHit);
    const int w = t - 30;
    if (w >= 0)
        rows.push_back(&day.dayLog.row(*literalRecordInForce(day.dayLog, w, 0, false)));
    if (w <= 0)
        rows.push_back(&day.prevDayLog.row(*literalRecordInForce(day.prevDayLog, kMinutesPerDay + w, 0, false)));
    return rows;
}

Rows literalSynopWindow(const LoadedDay &day, int t, int a, int b)
{
    Rows rows;
    int lastHit = 0;
    for (int k = a; k <= b; ++k)
        literalAppendStamped(day, t, k, rows, lastHit);
    if (lastHit != b) {
        const int w = t - b - 1;
        if (w >= 0) {
            if (const auto r = literalRecordInForce(day.dayLog, w, 1, true)) {
                rows.push_back(&day.dayLog.row(*r));
                return rows;
            }
        }
        rows.push_back(&day.prevDayLog.row(*literalRecordInForce(day.prevDayLog, kMinutesPerDay + w, 0, false)));
    }
    return rows;
}

Rows recordsOf(const RecentRows &window)
{
    Rows rows;
    for (const WindowRow &row : window)
        rows.push_back(row.record);
    return rows;
}

// Minutes bunched around a few slot edges, so that equal minutes, records
// exactly at a window's start and records at midnight are common.
std::vector<CodeRow> randomRecords(std::mt19937 &random, bool inMinuteOrder)
{
    static const int edges[] = {0,   1,   29,  30,  31,  59,   60,   61,   179,  180,  181,
                                359, 360, 361, 719, 720, 1079, 1080, 1380, 1409, 1410, 1439};
    std::uniform_int_distribution<int> count(0, 30);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(edges)) - 1);
    std::uniform_int_distribution<int> anyMinute(0, kMinutesPerDay - 1);
    std::uniform_int_distribution<int> coin(0, 2);
    std::vector<CodeRow> records(static_cast<std::size_t>(count(random)));
    int serial = 0;
    for (CodeRow &record : records) {
        record[1 + serial++ % 90] = 1; // tell the rows apart
        record.setMinute(coin(random) == 0 ? anyMinute(random) : edges[pick(random)]);
    }
    if (inMinuteOrder) {
        std::stable_sort(records.begin(), records.end(),
                         [](const CodeRow &a, const CodeRow &b) { return a.minute() < b.minute(); });
    }
    return records;
}

} // namespace

TEST(InForceLookup, MatchesTheMinuteByMinuteScanOnRandomLogs)
{
    std::mt19937 random(20261221);
    for (int trial = 0; trial < 200; ++trial) {
        const DayLog log(randomRecords(random, trial % 2 == 0));
        const MinuteIndex index(log);
        for (int x = 0; x <= 2 * kMinutesPerDay; x += (x < 1500 ? 1 : 37)) {
            ASSERT_EQ(index.recordInForce(x, 0, false), literalRecordInForce(log, x, 0, false))
                << "trial " << trial << " minute " << x;
            ASSERT_EQ(index.recordInForce(x, 1, true), literalRecordInForce(log, x, 1, true))
                << "trial " << trial << " minute " << x;
        }
    }
}

TEST(RecentWindows, MatchTheMinuteByMinuteGatheringOnRandomDays)
{
    std::mt19937 random(4677);
    for (int trial = 0; trial < 120; ++trial) {
        DayFixture fixture;
        fixture.today = randomRecords(random, trial % 3 != 0);
        fixture.yesterday = randomRecords(random, trial % 3 != 1);
        const LoadedDay day = fixture.loaded();
        const IndexedDay logs(day);
        // One buffer for every window, as the codes use it: each gathering
        // replaces what the one before left.
        RecentRows window;
        for (int t = 0; t <= kMinutesPerDay; t += 30) {
            ASSERT_EQ(slotState(logs, t).record, &day.dayLog.row(*literalRecordInForce(day.dayLog, t, 0, false)))
                << "trial " << trial << " slot " << t;
            gatherMetarWindow(logs, t, window);
            ASSERT_EQ(recordsOf(window), literalMetarWindow(day, t)) << "trial " << trial << " slot " << t;
            for (const auto &[a, b] : {std::pair{0, 60}, {1, 180}, {11, 360}, {61, 360}}) {
                gatherSynopWindow(logs, t, a, b, window);
                ASSERT_EQ(recordsOf(window), literalSynopWindow(day, t, a, b))
                    << "trial " << trial << " slot " << t << " window " << a << ".." << b;
            }
        }
    }
}

TEST(RecentWindows, KeepNewestMinuteFirstAndRowOrderWithinAMinute)
{
    DayFixture fixture;
    fixture.today = {rec({43}, "11:40"), rec({42}, "11:50"), rec({44}, "11:50"), rec({45}, "11:55")};
    fixture.yesterday = {rec({46}, "23:50")};
    const LoadedDay day = fixture.loaded();
    const IndexedDay logs(day);
    const DayLog &log = day.dayLog;
    RecentRows window;
    const auto metarWindow = [&](int slotMinute) {
        gatherMetarWindow(logs, slotMinute, window);
        return recordsOf(window);
    };
    const auto synopHour = [&](int slotMinute) {
        gatherSynopWindow(logs, slotMinute, 0, 60, window);
        return recordsOf(window);
    };

    // 12:00: stamped 11:30..11:59, then the state at 11:30 (the carried row).
    EXPECT_EQ(metarWindow(minuteOf("12:00")), (Rows{&log.row(4), &log.row(2), &log.row(3), &log.row(1), &log.row(0)}));
    // 11:40 is exactly 30 minutes before 12:10: in the scan and again as the
    // state at the window's start.
    EXPECT_EQ(metarWindow(minuteOf("12:10")), (Rows{&log.row(4), &log.row(2), &log.row(3), &log.row(1), &log.row(1)}));
    // The SYNOP hour at 12:40 starts with the record at 11:40: no closing row.
    EXPECT_EQ(synopHour(minuteOf("12:40")), (Rows{&log.row(4), &log.row(2), &log.row(3), &log.row(1)}));
    // 00:30: today's state at 00:00, then yesterday's last state.
    EXPECT_EQ(metarWindow(30), (Rows{&log.row(0), &day.prevDayLog.row(1)}));
    // 00:00: yesterday's 23:30..23:59, then its state at 23:30.
    EXPECT_EQ(metarWindow(0), (Rows{&day.prevDayLog.row(1), &day.prevDayLog.row(0)}));
    // A SYNOP window closes with yesterday's state, never today's carried row.
    EXPECT_EQ(synopHour(minuteOf("01:00")), (Rows{&day.prevDayLog.row(1)}));
}
