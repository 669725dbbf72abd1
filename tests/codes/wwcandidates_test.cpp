// Candidate ww figures of a SYNOP slot from small day logs: the state at the
// slot and the records of the hour before it.

#include "codes/wwrules.h"
#include "codesfixture.h"

#include <gtest/gtest.h>

using namespace kv;
using namespace kv::test;

namespace {

// One day log and the candidates expected at 12:00, lowest figure first; the vectors are compared
// in order. `carried` stands last with a default so that a row of the table can leave it out and
// start from Nil.
struct Case {
    const char *name;
    std::vector<CodeRow> today;
    std::vector<int> expected;
    CodeRow carried = CodeRow::nil();
};

// Runs the whole day through the code tables and takes the figures before one is chosen among
// them. The list is returned by value because the tables are a temporary that ends with this
// statement.
std::vector<int> candidatesAt(const DayFixture &day, const char *slot)
{
    return synopAt(codesOf(day), slot).candidates;
}

} // namespace

TEST(WwCandidates, FiguresOfTheSlotAndItsHour)
{
    const CodeRow moderateRain = rec({3, 9, 43, 12, 15, 34});
    // A record holds until the next one. Rain from 10:50 is therefore in force throughout the hour
    // before 12:00 and gives 63, the continuous figure; a Nil from 11:20 to 11:50 breaks it and
    // gives 62. A start at 11:30 leaves the first half of the hour without rain and is
    // intermittent as well. What was in force during the hour but is over at the slot has figures
    // of its own: drizzle 20, fog 28, thunder 29. Thunder still in force with no precipitation is
    // 17 instead, and 29 can stand beside the figure for the present rain, as in {29, 92}.
    const Case cases[] = {
        {"Nil at the slot and all hour", {}, {}},
        {"moderate rain since before the hour: continuous", {rec({3, 9, 43, 12, 15, 34}, "10:50")}, {63}},
        {"moderate rain broken by Nil: intermittent",
         {rec({3, 9, 43, 12, 15, 34}, "10:50"), rec(kNil, "11:20"), rec({3, 9, 43, 12, 15, 34}, "11:50")},
         {62}},
        {"carried-over rain counts as the hour's state", {}, {63}, moderateRain},
        {"drizzle ended within the hour", {rec({3, 8, 42}, "10:30"), rec(kNil, "11:30")}, {20}},
        {"freezing drizzle ended", {rec({3, 8, 42, 50}, "11:10"), rec(kNil, "11:30")}, {24}},
        {"slight drizzle continuous", {rec({3, 8, 42}, "10:30")}, {51}},
        {"heavy drizzle intermittent", {rec({3, 10, 42}, "11:30")}, {54}},
        {"moderate freezing drizzle", {rec({3, 9, 42, 50}, "11:30")}, {57}},
        {"slight drizzle and rain", {rec({3, 8, 42, 43}, "11:30")}, {58}},
        {"heavy freezing rain", {rec({3, 10, 43, 50}, "11:30")}, {67}},
        {"rain and snow", {rec({3, 9, 43, 44}, "11:30")}, {69}},
        {"thunder, then moderate rain", {rec({14, 15, 34}, "11:10"), rec({3, 9, 43, 12, 15, 34}, "11:40")}, {29, 92}},
        {"moderate snow in every row", {rec({3, 9, 44}, "10:00")}, {73}},
        {"moderate snow in some rows", {rec({3, 9, 44}, "11:30")}, {72}},
        {"moderate freezing snow in some rows", {rec({3, 9, 44, 50}, "11:30")}, {}},
        {"moderate freezing snow in every row", {rec({3, 9, 44, 50}, "10:00")}, {73}},
        {"snow crystals keep the snow continuous", {rec({3, 9, 38}, "10:00"), rec({3, 9, 44}, "11:30")}, {73}},
        {"snow as showers is not continuous snow", {rec({3, 9, 44, 41}, "10:00"), rec({3, 9, 44}, "11:30")}, {26, 72}},
        {"moderate snow after thunder", {rec({14}, "11:10"), rec({3, 9, 44}, "11:40")}, {29, 94}},
        {"slight hail after thunder", {rec({14}, "11:10"), rec({3, 8, 48}, "11:40")}, {29, 93}},
        {"heavy hail showers after thunder: no shower figure",
         {rec({14}, "11:10"), rec({3, 10, 41, 48}, "11:40")},
         {29, 94}},
        {"violent rain, not showers", {rec({3, 11, 43}, "11:30")}, {}},
        {"violent rain showers", {rec({3, 11, 41, 43}, "11:30")}, {82}},
        {"heavy snow showers", {rec({3, 10, 41, 44}, "11:30")}, {86}},
        {"slight small hail showers", {rec({3, 8, 41, 49}, "11:30")}, {87}},
        {"heavy thunderstorm with hail", {rec({3, 14, 53, 48}, "11:30")}, {99}},
        {"thunderstorm with small hail", {rec({3, 14, 49}, "11:30")}, {96}},
        {"thunderstorm with rain", {rec({3, 8, 43, 14}, "11:30")}, {95}},
        {"heavy thunderstorm with rain", {rec({3, 8, 43, 14, 53}, "11:30")}, {97}},
        {"thunderstorm with duststorm", {rec({14, 27}, "11:30")}, {17, 98}},
        {"thunder alone", {rec({14, 15, 34}, "11:30")}, {17}},
        {"lightning", {rec({13}, "11:30")}, {13}},
        {"precipitation within sight", {rec({2, 5}, "11:30"), rec({2, 4}, "11:31")}, {14}},
        {"precipitation near", {rec({2, 7}, "11:30")}, {16}},
        {"smoke", {rec({21}, "11:30")}, {4}},
        {"blowing sand", {rec({25, 69}, "11:30")}, {7}},
        {"well developed whirl within the hour", {rec({35, 67}, "11:10"), rec(kNil, "11:30")}, {8}},
        {"mist", {rec({16}, "11:30")}, {10}},
        {"shallow fog in patches", {rec({17}, "11:30")}, {11}},
        {"shallow fog more or less continuous", {rec({17, 63}, "11:30")}, {12}},
        {"fog ended", {rec({20, 39}, "11:10"), rec(kNil, "11:30")}, {28}},
        {"fog in the vicinity", {rec({18}, "11:30")}, {40}},
        {"fog, sky obscured, thinning", {rec({20, 88, 26}, "11:30")}, {43}},
        {"fog depositing rime", {rec({20, 68}, "11:30")}, {48}},
        {"squall and funnel cloud within the hour",
         {rec({37}, "11:10"), rec({36}, "11:20"), rec(kNil, "11:30")},
         {18, 19}},
        {"squall now", {rec({37}, "11:30")}, {18}},
        {"moderate blowing snow", {rec({30, 32}, "11:30")}, {38}},
        {"heavy drifting snow", {rec({29, 33}, "11:30")}, {37}},
        // Figure 9: a storm at the station that is over, or one near now.
        {"duststorm at the station, over", {rec({27, 31, 39}, "11:30"), rec(kNil, "11:45")}, {9}},
        {"duststorm near now", {rec({27, 89}, "11:30")}, {9}},
        {"slight duststorm near now, visibility unchanged", {rec({27, 89, 31, 39}, "11:30")}, {9, 31}},
        {"slight duststorm at the station now", {rec({27, 31, 39}, "11:30")}, {31}},
        {"heavy sandstorm at the station, thickening", {rec({28, 33, 40}, "11:30")}, {35}},
        {"observation interrupted within the hour", {rec({51}, "11:10"), rec(kNil, "11:30")}, {2}},
        {"observation interrupted now", {rec({51}, "11:30")}, {2}},
        {"interruption more than an hour ago", {rec({51}, "10:10"), rec(kNil, "10:30")}, {}},
        {"record at the slot minute belongs to the hour", {rec({3, 9, 43}, "12:00")}, {62}},
    };
    // A fresh fixture for each case keeps the records and the carried state of one row out of the
    // next. An empty expected list is a result too: freezing snow that fills just part of the hour
    // has no figure, though the same snow in every row gives 73.
    for (const Case &c : cases) {
        DayFixture day;
        day.today = c.today;
        // With no records yesterday, both days carry the same state over.
        day.carried = c.carried;
        day.yesterdayCarried = c.carried;
        EXPECT_EQ(candidatesAt(day, "12:00"), c.expected) << c.name;
    }
}

TEST(WwCandidates, TheElevenFigureSlotKeepsEveryFigureInOrder)
{
    DayFixture day;
    // Each record replaces the one a minute earlier, and the Nil at 11:30 ends the last, so at
    // 12:00 all eleven states are past but within the hour. Each adds one figure: the drizzle of
    // 11:01 gives 20, the thunder of 11:08 gives 29. The list is ordered by figure and not by
    // time, which puts the 2 of the 11:11 record first.
    day.today = {rec({3, 8, 42}, "11:01"),     rec({3, 8, 43}, "11:02"),     rec({3, 8, 44}, "11:03"),
                 rec({3, 8, 41, 43}, "11:04"), rec({3, 8, 41, 44}, "11:05"), rec({3, 8, 41, 48}, "11:06"),
                 rec({20}, "11:07"),           rec({14}, "11:08"),           rec({37}, "11:09"),
                 rec({36}, "11:10"),           rec({51}, "11:11"),           rec(kNil, "11:30")};
    const CodesTables tables = codesOf(day);
    // A reference into `tables`, which therefore has to be a named variable that outlives it.
    const SynopSlot &slot = synopAt(tables, "12:00");
    EXPECT_EQ(slot.candidates, (std::vector<int>{2, 18, 19, 20, 21, 22, 25, 26, 27, 28, 29}));
    // The choice reads the whole list: the highest, then the next two.
    EXPECT_EQ(slot.ww.main, 29);
    // The second and third figures are filled because 12:00 is treated as a synoptic hour; for
    // other slots chooseWw leaves both at 0 with these same candidates.
    EXPECT_EQ(slot.ww.second, 28);
    EXPECT_EQ(slot.ww.third, 27);
}

TEST(WwCandidates, StoredDigitsOtherThanZeroAndOneMeetNeitherTest)
{
    // "Showers" stored as 2: neither continuous rain (no 41) nor rain
    // showers (41).
    CodeRow odd = rec({3, 9, 43}, "11:30");
    // The digit is set by hand after rec() has built the row. With 41 left at 0 these codes give
    // 62, as the last case of the table above shows; a 2 is neither that 0 nor the 1 that marks a
    // shower, so no rule applies.
    odd[41] = 2;
    DayFixture day;
    day.today = {odd};
    EXPECT_EQ(candidatesAt(day, "12:00"), std::vector<int>{});
}

TEST(WwCandidates, MidnightHourComesFromTheDayBefore)
{
    DayFixture day;
    day.yesterday = {rec({20, 39}, "23:10"), rec(kNil, "23:40")};
    // The hour before 00:00 lies wholly in yesterday's log: fog from 23:10, over at 23:40, gives
    // 28. If the slots read today's records alone, this fog would be lost.
    EXPECT_EQ(candidatesAt(day, "00:00"), std::vector<int>{28});
    // 00:30 reaches back to 23:30; the state at 23:29 is yesterday's fog.
    EXPECT_EQ(candidatesAt(day, "00:30"), std::vector<int>{28});
    // By 01:00 the hour begins at 00:00, after the Nil of 23:40, and the fog no longer counts.
    EXPECT_EQ(candidatesAt(day, "01:00"), std::vector<int>{});
}

TEST(WwRules, OneRulePerFigureTwoAndFourToNinetyNineAscending)
{
    std::vector<int> figures;
    for (const WwRule &rule : wwRules())
        figures.push_back(rule.figure);
    // 2 and 4 to 99 make 97 rules. There is none for 0, which chooseWw returns where it has no
    // figure and wwText shows as blanks. The ascending order is the one in which the tests above
    // expect their candidates.
    std::vector<int> expected{2};
    for (int f = 4; f <= 99; ++f)
        expected.push_back(f);
    EXPECT_EQ(figures, expected);
}
