// REw'w' of the 12:00 METAR slot (window 11:30..11:59 and the state in
// force at 11:30) from small day logs.

#include "codesfixture.h"

#include <gtest/gtest.h>

using namespace kv;
using namespace kv::test;

namespace {

// storms and funnel default to empty, and the loop compares them regardless, so a case that lists
// only precipitation also requires that no other group appears.
struct Case {
    const char *name;
    std::vector<CodeRow> today;
    const char *precipitation;
    const char *storms = "";
    const char *funnel = "";
};

} // namespace

// The state at 11:30 counts along with the records after it: rain from 10:00 that ends at 11:45
// gives RERA, but a Nil record at 11:30 replaces it and gives nothing. Intensity is judged with
// the kinds of its own record, so slight rain at 11:40 gains nothing from moderate snow at 11:35.
// Freezing rain and drizzle are reported even when slight.
TEST(MetarRecentWeather, GroupsOfTheHalfHourBeforeTheSlot)
{
    // The letters after "RE" are cut to six, thunder included: TSGRGS with 14 set, GRGSPL without
    // it.
    const Case cases[] = {
        {"moderate rain ended 10 minutes before", {rec({3, 9, 43}, "11:40"), rec(kNil, "11:50")}, "RERA"},
        {"in force at the window's start, ended in it", {rec({3, 9, 43}, "10:00"), rec(kNil, "11:45")}, "RERA"},
        {"ended before the window's start", {rec({3, 9, 43}, "10:00"), rec(kNil, "11:30")}, ""},
        {"slight rain now after moderate", {rec({3, 9, 43}, "11:35"), rec({3, 8, 43}, "11:45")}, "RERA"},
        {"moderate rain now", {rec({3, 10, 43}, "11:35"), rec({3, 9, 43}, "11:45")}, ""},
        {"slight rain only", {rec({3, 8, 43}, "11:35"), rec(kNil, "11:45")}, ""},
        {"slight freezing rain, slight rain now", {rec({3, 8, 43, 50}, "11:35"), rec({3, 8, 43}, "11:45")}, "REFZRA"},
        {"moderate freezing rain, slight rain now",
         {rec({3, 9, 43, 50}, "11:35"), rec({3, 8, 43}, "11:45")},
         "REFZRA RERA"},
        {"freezing drizzle and freezing rain ended",
         {rec({3, 8, 42, 50}, "11:35"), rec({3, 8, 43, 50}, "11:40"), rec(kNil, "11:45")},
         "REFZRADZ"},
        {"freezing drizzle ended", {rec({3, 8, 42, 50}, "11:35"), rec(kNil, "11:45")}, "REFZDZ"},
        {"freezing rain still freezing now", {rec({3, 8, 43, 50}, "11:35"), rec({3, 8, 42, 50}, "11:45")}, ""},
        {"rain ended while moderate snow falls", {rec({3, 9, 43}, "11:35"), rec({3, 9, 44}, "11:45")}, ""},
        {"thunderstorm with moderate rain ended", {rec({3, 9, 43, 14}, "11:35"), rec(kNil, "11:45")}, "RETSRA"},
        {"thunder with five kinds: cut to six",
         {rec({3, 9, 48, 49, 47, 44, 43, 14}, "11:35"), rec(kNil, "11:45")},
         "RETSGRGS"},
        {"five kinds without thunder", {rec({3, 10, 48, 49, 47, 44, 43}, "11:35"), rec(kNil, "11:45")}, "REGRGSPL"},
        {"snow crystals count as snow", {rec({3, 11, 38}, "11:35"), rec(kNil, "11:45")}, "RESN"},
        {"slight rain beside moderate snow",
         {rec({3, 9, 44}, "11:35"), rec({3, 8, 43}, "11:40"), rec(kNil, "11:45")},
         "RESN"},
        {"thunder still heard now", {rec({14}, "11:35"), rec({14, 3, 8, 43}, "11:45")}, ""},
        {"moderate blowing snow ended", {rec({30, 32}, "11:35"), rec(kNil, "11:45")}, "", "REBLSN"},
        {"slight blowing snow ended", {rec({30, 31}, "11:35"), rec(kNil, "11:45")}, "", ""},
        {"sandstorm and duststorm ended", {rec({28}, "11:35"), rec({27}, "11:40"), rec(kNil, "11:45")}, "", "RESSDS"},
        {"and heavy blowing snow ended",
         {rec({28}, "11:35"), rec({27}, "11:40"), rec({30, 33}, "11:42"), rec(kNil, "11:45")},
         "",
         "REBLSN RESSDS"},
        {"volcanic ash ended", {rec({21, 64, 70}, "11:35"), rec(kNil, "11:45")}, "", "REVA"},
        {"sandstorm and volcanic ash ended",
         {rec({28}, "11:35"), rec({21, 64, 70}, "11:40"), rec(kNil, "11:45")},
         "",
         "RESS REVA"},
        {"duststorm still on", {rec({27, 33}, "11:35"), rec({27, 31}, "11:45")}, "", ""},
        {"funnel cloud in the window only", {rec({36}, "11:35"), rec(kNil, "11:45")}, "", "", "REFC"},
        {"record at the slot minute is not in the window", {rec({3, 9, 43}, "12:00")}, ""},
    };
    for (const Case &c : cases) {
        // A fresh fixture starts from the Nil state, so a case whose first record is later than
        // 11:30 has Nil in force at the window's start.
        DayFixture day;
        day.today = c.today;
        // Copies the group out, since the tables from codesOf are a temporary that ends with this
        // statement.
        const MetarRecentWeather recent = metarAt(codesOf(day), "12:00").recent;
        EXPECT_EQ(recent.precipitation, QString::fromLatin1(c.precipitation)) << c.name;
        EXPECT_EQ(recent.storms, QString::fromLatin1(c.storms)) << c.name;
        EXPECT_EQ(recent.funnelCloud, QString::fromLatin1(c.funnel)) << c.name;
    }
}

TEST(MetarRecentWeather, MidnightSlotsLookIntoTheDayBefore)
{
    DayFixture day;
    day.yesterday = {rec({3, 9, 43}, "23:00")};
    // The fixture does not derive the carried state, so it is set by hand to match yesterday's
    // last record.
    day.carried = rec({3, 9, 43});
    // Stamped 00:00, this replaces the carried rain at once, so the rain reported below can only
    // come from yesterday's log.
    day.today = {rec(kNil, "00:00")};
    const CodesTables tables = codesOf(day);
    // 00:00: yesterday's 23:30..23:59 and its state at 23:30, the rain.
    EXPECT_EQ(metarAt(tables, "00:00").recent.precipitation, QStringLiteral("RERA"));
    // 00:30: the rain ended at 00:00, yet yesterday's last state is a row of
    // the window too.
    EXPECT_EQ(metarAt(tables, "00:30").recent.precipitation, QStringLiteral("RERA"));
    // The window is now 00:30..00:59 with the state at 00:30, which is Nil; it no longer reaches
    // yesterday.
    EXPECT_EQ(metarAt(tables, "01:00").recent.precipitation, QString());
}
