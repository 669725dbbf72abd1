// W1W2 of synoptic slots from small day logs.

#include "codesfixture.h"

#include <gtest/gtest.h>

using namespace kv;
using namespace kv::test;

namespace {

struct Case {
    const char *name;
    std::vector<CodeRow> today;
    const char *slot;
    const char *ww;          // column 2
    const char *pastWeather; // column 3
    std::vector<CodeRow> yesterday = {};
};

} // namespace

TEST(PastWeather, WFiguresOfThePeriodBeforeASynopticSlot)
{
    const Case cases[] = {
        {"nothing in the period", {}, "12:00", "   ", "     "},
        // ww 61 reports the rain, so its window leaves out the last 10
        // minutes; every row is rain, W2 repeats W1.
        {"rain throughout, ww 61",
         {rec({3, 8, 43}, "05:00"), rec({3, 9, 43}, "08:00"), rec({3, 8, 43}, "11:55")},
         "12:00",
         "61 ",
         "66   "},
        // ww 21 (rain ended within the hour): the rain window ends 61
        // minutes before the slot, before the rain stopped.
        {"rain ended within the hour, ww 21", {rec({3, 8, 43}, "05:00"), rec(kNil, "11:30")}, "12:00", "21 ", "66   "},
        {"thunder ended within the hour, ww 29", {rec({14}, "05:00"), rec(kNil, "11:30")}, "12:00", "29 ", "99   "},
        // The present weather already reports what began in the last 10
        // minutes, so it is no past weather.
        {"thunder began 5 minutes before, ww 17", {rec({14}, "11:55")}, "12:00", "17 ", "     "},
        {"rain began 8 minutes before, ww 60", {rec({3, 8, 43}, "11:52")}, "12:00", "60 ", "     "},
        {"rain began 12 minutes before, ww 60", {rec({3, 8, 43}, "11:48")}, "12:00", "60 ", "6    "},
        {"rain ended hours ago, window from 1 minute",
         {rec({3, 8, 43}, "05:00"), rec(kNil, "09:00")},
         "12:00",
         "   ",
         "6    "},
        {"thunder during the period, rain afterwards",
         {rec({14}, "07:00"), rec({3, 8, 43}, "08:00")},
         "12:00",
         "61 ",
         "96   "},
        {"showers, then drizzle", {rec({3, 8, 41, 43}, "07:00"), rec({3, 8, 42}, "08:00")}, "12:00", "51 ", "85   "},
        {"three kinds: the two highest",
         {rec({20}, "07:00"), rec({3, 8, 42}, "08:00"), rec({3, 8, 44}, "09:00")},
         "12:00",
         "71 ",
         "75   "},
        {"fog patches, then mist below 1 km", {rec({19}, "07:00"), rec({16, 90}, "08:00")}, "12:00", "10 ", "4    "},
        {"blowing snow", {rec({30, 32}, "07:00"), rec(kNil, "09:00")}, "12:00", "   ", "3    "},
        {"interrupted for part of the period", {rec({51}, "08:00"), rec(kNil, "09:00")}, "12:00", "   ", "/    "},
        {"interrupted throughout", {rec({51}, "05:00")}, "12:00", "00 ", "//   "},
        {"three-hour period at 09:00", {rec({3, 8, 43}, "05:00"), rec(kNil, "05:30")}, "09:00", "   ", "     "},
        {"three-hour period at 09:00 sees 06:00",
         {rec({3, 8, 43}, "05:00"), rec(kNil, "06:01")},
         "09:00",
         "   ",
         "6    "},
        // A record exactly at the period's start closes the window itself.
        {"24:00 slot: 18:00..23:59 of the day",
         {rec({3, 8, 43}, "18:00"), rec({3, 9, 43}, "20:00")},
         "24:00",
         "63 ",
         "66   "},
        {"00:00 slot: the period lies in the day before",
         {},
         "00:00",
         "   ",
         "6    ",
         {rec({3, 8, 43}, "17:00"), rec(kNil, "18:30")}},
        {"half-hour slots have none", {rec({14}, "05:00")}, "11:30", "17 ", "     "},
        {"whole hours between synoptic slots have none", {rec({14}, "05:00")}, "11:00", "17 ", "     "},
    };
    for (const Case &c : cases) {
        DayFixture day;
        day.today = c.today;
        day.yesterday = c.yesterday;
        if (!c.yesterday.empty())
            day.carried.copyCodesFrom(c.yesterday.back());
        const CodesTables tables = codesOf(day);
        const SynopSlot &slot = synopAt(tables, c.slot);
        EXPECT_EQ(slot.wwText, QString::fromLatin1(c.ww)) << c.name;
        EXPECT_EQ(slot.pastWeatherText, QString::fromLatin1(c.pastWeather)) << c.name;
    }
}

TEST(AdditionalPresentWeather, SecondAndThirdFiguresAtSynopticSlotsOnly)
{
    DayFixture day;
    // Thunder at the slot with mist: 10 and 17; at 12:00 ww 17, 960ww 10.
    day.today = {rec({14, 16}, "11:45")};
    const CodesTables tables = codesOf(day);
    EXPECT_EQ(synopAt(tables, "12:00").candidates, (std::vector<int>{10, 17}));
    EXPECT_EQ(synopAt(tables, "12:00").additionalText, QStringLiteral("10   "));
    EXPECT_EQ(synopAt(tables, "13:00").additionalText, QStringLiteral("     "));
    EXPECT_EQ(synopAt(tables, "12:30").additionalText, QStringLiteral("     "));
}
