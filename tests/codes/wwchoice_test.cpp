// The choice of ww and 960ww among the candidates, and the figures' texts.

#include "codes/wwchoice.h"

#include <gtest/gtest.h>

using namespace kv;

TEST(WwChoice, HighestCandidateWithThePreferencesForThunderAndFog)
{
    struct Case {
        std::vector<int> candidates;
        bool synoptic;
        int main, second, third;
    };
    const Case cases[] = {
        {{}, true, 0, 0, 0},
        {{2}, false, 2, 0, 0},
        {{10, 63}, false, 63, 0, 0},
        {{10, 63}, true, 63, 10, 0},
        {{17, 25}, true, 17, 25, 0},          // 17 outranks 20..49
        {{17, 30, 61}, true, 61, 17, 30},     // 30 gives way to 17 as second
        {{17, 50}, false, 50, 0, 0},          // not over 50 and up
        {{17, 19}, false, 19, 0, 0},          // nor below 20
        {{28, 40}, true, 28, 40, 0},          // fog within the hour outranks fog at a distance
        {{17, 28, 40}, true, 17, 28, 40},     // 17 before 28 is considered
        {{13, 28, 40, 61}, true, 61, 28, 40}, // second 40 becomes 28; third is 40
        {{2, 17, 21, 29}, true, 17, 29, 21},  // 17 is already ww, so 21 stays third
        {{2, 18, 19, 20, 21, 22, 25, 26, 27, 28, 29}, true, 29, 28, 27},
        {{2, 18, 19, 20, 21, 22, 25, 26, 27, 28, 29}, false, 29, 0, 0},
    };
    for (const Case &c : cases) {
        const WwChoice choice = chooseWw(c.candidates, c.synoptic);
        EXPECT_EQ(choice.main, c.main) << ::testing::PrintToString(c.candidates);
        EXPECT_EQ(choice.second, c.second) << ::testing::PrintToString(c.candidates);
        EXPECT_EQ(choice.third, c.third) << ::testing::PrintToString(c.candidates);
    }
}

TEST(WwChoice, TextsOfFigures)
{
    EXPECT_EQ(wwText(0), QStringLiteral("  "));
    EXPECT_EQ(wwText(2), QStringLiteral("00")); // interrupted observation
    EXPECT_EQ(wwText(4), QStringLiteral("04"));
    EXPECT_EQ(wwText(63), QStringLiteral("63"));
    EXPECT_EQ(wText(0), QStringLiteral(" "));
    EXPECT_EQ(wText(2), QStringLiteral("/"));
    EXPECT_EQ(wText(6), QStringLiteral("6"));
}
