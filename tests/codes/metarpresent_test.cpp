// w'w' groups of the state in force at a slot: each case is a record at
// 06:00 and the groups of the 06:30 slot.

#include "codesfixture.h"

#include <gtest/gtest.h>

using namespace kv;
using namespace kv::test;

namespace {

struct Case {
    std::initializer_list<int> positions;
    const char *expected;
};

MetarPresentWeather presentAt0630(std::initializer_list<int> positions)
{
    DayFixture day;
    day.today = {rec(positions, "06:00")};
    return metarAt(codesOf(day), "06:30").present;
}

} // namespace

TEST(MetarPresentWeather, PrecipitationAndThunderstorm)
{
    const Case cases[] = {
        {{3, 8, 43}, "-RA"},
        {{3, 9, 43}, "RA"},         // moderate carries no sign
        {{3, 10, 43, 42}, "+RADZ"}, // kinds in the fixed order
        {{3, 11, 43}, "+RA"},
        {{3, 9, 41, 43, 14}, "TSRA"},
        {{3, 11, 41, 48, 14}, "+TSGR"},
        {{3, 10, 50, 43}, "+FZRA"},
        {{3, 10, 50, 43, 14}, "+TSFZRA"},
        {{3, 41, 50, 43}, "FZRA"}, // freezing replaces showers
        {{3, 9, 41, 44}, "SHSN"},
        {{14}, "TS"},
        {{14, 52}, "VCTS"},
        {{14, 52, 3, 8, 43}, "-TSRA"}, // the intensity replaces "VC"
        {{13}, ""},
        {{3, 9, 44, 38}, "SN"}, // snow flakes and crystals: one "SN"
        {{3, 8, 49, 45, 46}, "-GSSGIC"},
        {{3, 10, 41, 48, 49, 47, 44, 14}, "+TSGRGSPL"}, // cut to 9 characters
        {{2, 7}, "VCSH"},
        {{2, 6}, "VCSH"},
        {{2, 7, 14}, "VCSH TS"},
        {{2, 7, 14, 52}, "VCSH VCTS"},           // exactly 9 characters, kept whole
        {{2, 6, 14, 52, 3, 9, 43}, "VCSH VCTS"}, // showers near outweigh the rest
        {{2, 5, 14}, "TS"},
        {{2, 4, 14}, "TS"},
        {{2, 5}, ""},
    };
    for (const Case &c : cases) {
        const MetarPresentWeather groups = presentAt0630(c.positions);
        EXPECT_EQ(groups.precipitation, QString::fromLatin1(c.expected)) << ::testing::PrintToString(c.positions);
    }
}

TEST(MetarPresentWeather, Obscuration)
{
    const Case cases[] = {
        {{16}, ""}, // mist needs "Vis.<=5km"
        {{16, 70}, "BR"},
        {{22, 70}, "HZ"},
        {{23, 70}, "DU"},
        {{21, 70}, "FU"},
        {{21, 64, 70}, "VA"},
        {{24, 69, 70, 31}, "-BLDU"},
        {{24, 69, 70, 32}, "BLDU"},
        {{24, 69, 70, 33}, "+BLDU"},
        {{25, 69, 70}, "BLSA"},
        {{24, 69}, ""},
        {{24}, "DRDU"}, // drifting needs no visibility flag
        {{25, 31}, "DRSA"},
        {{27, 33}, "+DS"},
        {{28, 31}, "-SS"},
        {{29, 32}, "DRSN"},
        {{30, 32}, "BLSN"},
        {{20}, "FG"},
        {{18}, "VCFG"},
        {{19}, "BCFG"},
        {{19, 65}, "PRFG"},
        {{17}, "MIFG"},
        {{17, 63}, "MIFG"},
        {{16, 70, 20}, "FG"}, // fog overrides mist
        // In the vicinity: "VC" in place of the intensity.
        {{24, 69, 70, 89}, "VCBLDU"},
        {{25, 69, 70, 89}, "VCBLSA"},
        {{27, 89}, "VCDS"},
        {{28, 89}, "VCSS"},
        {{30, 89}, "VCBLSN"},
        {{27, 33, 89}, "VCDS"},
        {{29, 89}, "DRSN"}, // drifting snow has no vicinity form
        {{24, 89}, "DRDU"},
        {{89}, ""},
        // Ice fog: freezing fog at the station only.
        {{20, 66}, "FZFG"},
        {{20, 66, 68}, "FZFG"},
        {{18, 66}, "VCFG"},
        {{19, 66}, "BCFG"},
        {{19, 65, 66}, "PRFG"},
    };
    for (const Case &c : cases) {
        const MetarPresentWeather groups = presentAt0630(c.positions);
        EXPECT_EQ(groups.obscuration, QString::fromLatin1(c.expected)) << ::testing::PrintToString(c.positions);
    }
}

TEST(MetarPresentWeather, OtherPhenomena)
{
    const Case cases[] = {
        {{36, 67}, "+FC"}, {{35, 87}, "VCPO"}, {{37}, "SQ"},
        {{35}, "PO"},      {{87}, "VC"},       {{67}, "+"}, // written as they stand
        {{34}, ""},
    };
    for (const Case &c : cases) {
        const MetarPresentWeather groups = presentAt0630(c.positions);
        EXPECT_EQ(groups.other, QString::fromLatin1(c.expected)) << ::testing::PrintToString(c.positions);
    }
}

TEST(MetarPresentWeather, StoredDigitsOtherThanZeroAndOneMeetNoTest)
{
    // A "2" in 7 is neither adjacent showers nor their absence.
    CodeRow odd = rec({3, 9, 43});
    odd[7] = 2;
    EXPECT_EQ(metarPrecipitationGroup(odd), QString());
    // A "2" in 69 is neither blowing nor drifting dust.
    CodeRow dust = rec({24, 70});
    dust[69] = 2;
    EXPECT_EQ(metarObscurationGroup(dust), QString());
}

TEST(MetarPresentWeather, SlotShowsTheRecordStampedLastAtOrBeforeIt)
{
    DayFixture day;
    day.carried = rec({16, 70});
    day.today = {rec({3, 8, 43}, "06:30"), rec({3, 10, 43}, "06:30"), rec({20}, "06:31")};
    const CodesTables tables = codesOf(day);
    EXPECT_EQ(metarAt(tables, "06:00").present.obscuration, QStringLiteral("BR"));    // carried over
    EXPECT_EQ(metarAt(tables, "06:30").present.precipitation, QStringLiteral("+RA")); // last at 06:30
    EXPECT_EQ(metarAt(tables, "24:00").present.obscuration, QStringLiteral("FG"));
}
