// The minutes a selected row may be placed at, without a window.

#include "store/timelimits.h"

#include "support/records.h"

#include <gtest/gtest.h>

using namespace kv;
using namespace kv::test;
using namespace kv::test::samples;

namespace {

struct LimitsCase {
    const char *what;
    std::vector<CodeRow> records;
    int selIndex;
    int nowMinute;
    int minimum;
    int maximum;
    int value;
};

constexpr int hm(int hour, int minute)
{
    // Minutes are counted from midnight, so hm(12, 30) is 750.
    return hour * 60 + minute;
}
// A value below every minute of the day, so it cannot be taken for a clock time; cases with it
// have no clock limit.
constexpr int kEarlierDay = -1;

TEST(TimeLimitsTest, KeepTheRowBetweenItsNeighbours)
{
    const std::vector<CodeRow> day = {at(kRain, "06:00"), at(kFog, "08:00"), at(kSquall, "09:00")};
    // A neighbour's minute is itself excluded: fog between 06:00 and 09:00 may lie from 06:01 to
    // 08:59. The row's own minute must stay inside the range even when this widens it. The second
    // record at 00:00 gets minimum 0 and not 1, and a record at 09:00 with the clock at 08:30 gets
    // maximum 09:00.
    const LimitsCase cases[] = {
        {"carried-over row: up to the first record", day, 0, kEarlierDay, 0, hm(5, 59), 0},
        {"first record: from midnight", day, 1, kEarlierDay, 0, hm(7, 59), hm(6, 0)},
        {"middle record: between its neighbours", day, 2, kEarlierDay, hm(6, 1), hm(8, 59), hm(8, 0)},
        {"last record of an earlier day: to the day's end", day, 3, kEarlierDay, hm(8, 1), hm(23, 59), hm(9, 0)},
        {"last record of today: to the present minute", day, 3, hm(12, 30), hm(8, 1), hm(12, 30), hm(9, 0)},
        {"carried-over row of an empty earlier day: the whole day", {}, 0, kEarlierDay, 0, hm(23, 59), 0},
        {"carried-over row of an empty today: to the present minute", {}, 0, hm(10, 5), 0, hm(10, 5), 0},
        {"carried-over row before a first record at 00:00", {at(kRain, "00:00")}, 0, kEarlierDay, 0, 0, 0},
        {"second of two records at 00:00", {at(kRain, "00:00"), at(kFog, "00:00")}, 2, kEarlierDay, 0, hm(23, 59), 0},
        {"a record later than the clock keeps its own minute", day, 3, hm(8, 30), hm(8, 1), hm(9, 0), hm(9, 0)},
    };
    for (const LimitsCase &c : cases) {
        // The index counts the carried-over row as 0, so index 3 is the third record.
        const TimeLimits limits = limitTimeToNeighbours(DayLog(c.records), c.selIndex, c.nowMinute);
        EXPECT_EQ(limits.minimum, c.minimum) << c.what;
        EXPECT_EQ(limits.maximum, c.maximum) << c.what;
        EXPECT_EQ(limits.value, c.value) << c.what;
    }
}

} // namespace
