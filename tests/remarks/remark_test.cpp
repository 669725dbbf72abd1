/*
 * Pins the text remarkOf makes from a row of weather codes. Tables pair the codes that are set
 * with the remark expected, and expectRemarks builds a row from each pair and compares the whole
 * text, so leading blanks count. The last test writes digits other than 0 and 1 straight into a
 * row instead.
 */
#include "remarks/remark.h"

#include "support/records.h"

#include <gtest/gtest.h>

using namespace kv;
using namespace kv::test;

namespace {

struct RemarkCase {
    // The list holds no copy of its numbers. They live until the statement that calls
    // expectRemarks ends, so a case must not be kept beyond that call.
    std::initializer_list<int> set;
    const char *remark;
};

void expectRemarks(const std::vector<RemarkCase> &cases)
{
    for (const RemarkCase &c : cases) {
        const CodeRow panel = rec(c.set);
        // PrintToString goes through PrintTo for CodeRow, so a failure names the codes that were
        // set.
        EXPECT_EQ(remarkOf(panel).toStdString(), c.remark) << ::testing::PrintToString(panel);
    }
}

} // namespace

TEST(Atod, NothingReportedIsNil)
{
    expectRemarks({
        {{}, "nil"},
        {{1, 12, 15, 34}, "nil"},
    });
}

TEST(Atod, PrecipitationIntensitiesAndKinds)
{
    // With code 10 the first word depends on the kinds: drizzle or ice crystals alone read dence,
    // drizzle with rain reads heavy, and showers with no kind get no word but keep the blank.
    expectRemarks({
        {{3, 8, 43}, "slight rain"},
        {{3, 9, 43, 41, 14}, "thunderstorm with moderate rain showers"},
        {{3, 10, 42}, "dence drizzle"},
        {{3, 10, 42, 43}, "heavy drizzle and rain"},
        {{3, 10, 46}, "dence ice crystals"},
        {{3, 10, 41}, " showers"}, // heavy with no kind names no intensity
        {{3, 11, 41, 43}, "violent rain showers"},
        {{3, 8, 43, 44, 48}, "slight rain, snow flakes and hail"},
        {{3, 8, 50, 42}, "slight freezing drizzle"},
        {{3, 8, 50, 43}, "slight freezing and rain"},
        {{3, 8, 50, 42, 43}, "slight freezing drizzle and rain"},
        {{3, 43}, " rain"},
        {{3, 9, 48, 49}, "moderate hail and small hail"},
        {{3, 9, 38, 47}, "moderate snow crystals and ice pellets"},
        {{3, 9, 42, 49}, "moderate drizzle and small hail"},
    });
}

TEST(Atod, ThunderLightningAndAdjacentPrecipitation)
{
    // Codes 54 to 61 run in the flag order of a direction, NE first and N last, so 58 is the
    // fifth, SW. Code 62 reads overhead in place of a direction.
    expectRemarks({
        {{14, 53, 61}, "heavy thunderstorm to N"},
        {{14, 52, 62}, "thunderstorm in the vicinity overhead"},
        {{14, 3, 8, 43}, "thunderstorm with slight rain"},
        {{2, 5, 58}, "adjacent precipitation over 8km, to SW"},
        {{2, 5, 58, 13}, "adjacent precipitation over 8km, and lightning to SW"},
        {{2, 14, 7, 54}, "thunderstorm and adjacent precipitation up to 5km, to NE"},
        {{13}, "lightning to "},
        {{14, 54, 55, 56, 57, 58, 59, 60, 61}, "thunderstorm to all directions"},
        {{2, 4, 62}, "adjacent precipitation not reaching the ground, overhead"},
    });
}

TEST(Atod, Obscuration)
{
    // Code 89 makes a storm or blowing phrase an adjacent one, with directions counted from 71 as
    // NE, so 77 and 78 read NW-N. Code 70 adds a visibility to blowing dust, but not to the low
    // drifting dust that code 24 means without 69.
    expectRemarks({
        {{20}, " fog"},
        {{20, 66, 68, 40}, " ice fog depositing rime, vis.decreasing"},
        {{3, 8, 43, 20}, "slight rain ;  fog"},
        {{17}, "shallow fog patches"},
        {{17, 63}, "shallow fog, more or less continuous"},
        {{19, 65, 66, 71}, "partial ice fog to NE"},
        {{19, 76}, "fog patches to W"},
        {{19, 66, 76}, "ice fog patches to W"},
        {{18, 66, 74}, "adjacent ice fog to S"},
        {{18, 74}, "adjacent fog to S"},
        {{21, 64}, "volcanic ash"},
        {{16, 70}, "mist, vis.<=5km"},
        {{22, 70, 90}, "haze, vis.<1km"},
        {{23, 70}, "widespread dust in suspension, vis.<=5km"},
        {{24, 69, 32, 70}, "moderate blowing dust, vis.<=5km"},
        {{24}, "low drifting dust"},
        {{24, 70}, "low drifting dust"},
        {{25, 69, 89, 72}, "adjacent blowing sand to E"},
        {{27, 31, 40}, "slight duststorm, vis.decreasing"},
        {{28, 33, 39}, "severe sandstorm, vis.unchanged"},
        {{27, 89, 71, 72}, "adjacent duststorm to NE-E"},
        {{29, 31}, "slight drifting snow"},
        {{30, 33}, "heavy blowing snow"},
        {{30, 89, 77, 78}, "adjacent blowing snow to NW-N"},
        {{20, 88, 26}, " fog, vis.increasing, sky obscured"},
        {{30, 32, 70}, "moderate blowing snow, vis.<=5km"},
    });
}

TEST(Atod, OtherPhenomenaAndInterruption)
{
    expectRemarks({
        {{35, 67}, "dust/sand wirl well developed"},
        {{36, 87, 80}, "adjacent funnel cloud to E"},
        {{37}, "squall"},
        {{51}, "obesvation interrupted"},
        {{37, 51}, "obesvation interrupted"},
    });
}

TEST(Atod, PhrasesJoinWithSemicolons)
{
    // Precipitation comes first, then obscuration, then the rest, and a group with nothing to say
    // leaves no separator. A phrase keeps its own leading blank, which is why fog after rain shows
    // two blanks behind the semicolon.
    expectRemarks({
        {{3, 8, 43, 16, 70, 37}, "slight rain ; mist, vis.<=5km ; squall"},
        {{3, 8, 43, 37}, "slight rain ; squall"},
        {{16, 37}, "mist ; squall"},
    });
}

TEST(Atod, OnlyTheValueOneCountsAsSet)
{
    // Digits other than 0 and 1 can stand in a file written by hand; they
    // count as not set, and "overhead" is told by any value but 0.
    CodeRow panel = rec({13});
    panel[62] = 2;
    EXPECT_EQ(remarkOf(panel), QStringLiteral("lightning overhead"));
    panel = rec({});
    panel[3] = 2;
    // With code 3 not counted as set, the rain in code 43 is not told and the remark stays nil.
    panel[43] = 1;
    EXPECT_EQ(remarkOf(panel), QStringLiteral("nil"));
}
