#include "codes/wwrules.h"

#include <stdexcept>
#include <string>

namespace kv {

namespace {

constexpr char N = 'N'; // now
constexpr char E = 'E'; // now or within the hour
constexpr char W = 'W'; // within the hour, not now
constexpr char H = 'H'; // figure 9's own form

struct RuleText {
    int figure;
    char form;
    const char *condition;
    const char *vicinity = ""; // form H only
};

// Present weather, code table 4677. Figure 2 is the station's own mark for
// an interrupted observation; 00, 01 and 03 are never reported. The
// conditions name record positions by number, as the code table's margin
// notes do; each block's comment says which choice each number is (the
// names are those of log/positions.h).
const RuleText kRules[] = {
    // Interrupted observation, smoke, haze and dust, whirls, storms within
    // sight, mist and shallow fog, lightning, precipitation within sight,
    // thunderstorm without precipitation, squall, funnel cloud.
    // 51 ObservationInterrupted, 21 Smoke, 22 Haze, 23 DustInSuspension,
    // 24 Dust, 25 Sand, 69 Blowing, 35 DustWhirl, 67 WellDeveloped,
    // 27 Duststorm, 28 Sandstorm, 89 ObscurationInTheVicinity, 16 Mist,
    // 17 ShallowFog, 63 MoreOrLessContinuous, 13 Lightning,
    // 4 NotReachingTheGround, 5 Over8km, 6 Over5UpTo8km, 7 UpTo5km,
    // 14 Thunder, 3 Precipitation, 37 Squall, 36 FunnelCloud.
    {2, E, "51"},
    {4, N, "21"},
    {5, N, "22"},
    {6, N, "23"},
    {7, N, "(24 or 25), 69"},
    {8, E, "35, 67"},
    {9, H, "(27 or 28), no 89", "(27 or 28), 89"},
    {10, N, "16"},
    {11, N, "17, no 63"},
    {12, N, "17, 63"},
    {13, N, "13"},
    {14, N, "4"},
    {15, N, "(5 or 6)"},
    {16, N, "7"},
    {17, N, "14, no 3"},
    {18, E, "37"},
    {19, E, "36"},
    // Phenomena of the preceding hour that are over at the slot time.
    // 42 Drizzle, 43 Rain, 44 SnowFlakes, 38 SnowCrystals, 45 SnowGrains,
    // 47 IcePellets, 48 Hail, 49 SmallHail, 50 Freezing, 41 Showers,
    // 19 FogPatches, 20 Fog, 14 Thunder.
    {20, W, "((42, no 50) or 45), no 41, no 14"},
    {21, W, "43, no 50, no 41, no 44, no 38, no 47, no 14"},
    {22, W, "(44 or 38), no 41, no 14"},
    {23, W, "43, (44 or 38 or 47), no 41, no 14"},
    {24, W, "(42 or 43), 50, no 41, no 14"},
    {25, W, "43, 41, no 44, no 38, no 48, no 49, no 14"},
    {26, W, "(44 or 38), 41, no 14"},
    {27, W, "(48 or 49), 41, no 14"},
    {28, W, "(19 or 20)"},
    {29, W, "14"},
    // Duststorm and sandstorm, drifting and blowing snow.
    // 27 Duststorm, 28 Sandstorm, 29 DriftingSnow, 30 BlowingSnow,
    // 31 StormSlight, 32 StormModerate, 33 StormSevere, 26 VisIncreasing,
    // 39 VisUnchanged, 40 VisDecreasing, 14 Thunder.
    {30, N, "(27 or 28), (31 or 32), 26, no 14"},
    {31, N, "(27 or 28), (31 or 32), 39, no 14"},
    {32, N, "(27 or 28), (31 or 32), 40, no 14"},
    {33, N, "(27 or 28), 33, 26, no 14"},
    {34, N, "(27 or 28), 33, 39, no 14"},
    {35, N, "(27 or 28), 33, 40, no 14"},
    {36, N, "29, (31 or 32)"},
    {37, N, "29, 33"},
    {38, N, "30, (31 or 32)"},
    {39, N, "30, 33"},
    // Fog.
    // 18 FogInTheVicinity, 19 FogPatches, 20 Fog, 88 SkyObscured,
    // 68 DepositingRime, 26 VisIncreasing, 39 VisUnchanged, 40 VisDecreasing.
    {40, N, "18"},
    {41, N, "19"},
    {42, N, "20, no 88, 26, no 68"},
    {43, N, "20, 88, 26, no 68"},
    {44, N, "20, no 88, 39, no 68"},
    {45, N, "20, 88, 39, no 68"},
    {46, N, "20, no 88, 40, no 68"},
    {47, N, "20, 88, 40, no 68"},
    {48, N, "20, no 88, 68"},
    {49, N, "20, 88, 68"},
    // Drizzle (after the drizzle continuity test).
    // 42 Drizzle, 43 Rain, 44 SnowFlakes, 38 SnowCrystals, 41 Showers,
    // 50 Freezing, 8 Slight, 9 Moderate, 10 Heavy.
    {50, N, "42, no 43, no 44, no 38, no 41, CF 0, no 50, 8"},
    {51, N, "42, no 43, no 44, no 38, no 41, CF 1, no 50, 8"},
    {52, N, "42, no 43, no 44, no 38, no 41, CF 0, no 50, 9"},
    {53, N, "42, no 43, no 44, no 38, no 41, CF 1, no 50, 9"},
    {54, N, "42, no 43, no 44, no 38, no 41, CF 0, no 50, 10"},
    {55, N, "42, no 43, no 44, no 38, no 41, CF 1, no 50, 10"},
    {56, N, "42, no 43, no 44, no 38, no 41, 50, 8"},
    {57, N, "42, no 43, no 44, no 38, no 41, 50, (9 or 10)"},
    {58, N, "42, 43, no 44, no 38, no 41, 8"},
    {59, N, "42, 43, no 44, no 38, no 41, (9 or 10)"},
    // Rain (after the rain continuity test).
    // 43 Rain, 42 Drizzle, 44 SnowFlakes, 38 SnowCrystals, 41 Showers,
    // 50 Freezing, 8 Slight, 9 Moderate, 10 Heavy.
    {60, N, "43, no 42, no 44, no 38, no 41, CF 0, no 50, 8"},
    {61, N, "43, no 42, no 44, no 38, no 41, CF 1, no 50, 8"},
    {62, N, "43, no 42, no 44, no 38, no 41, CF 0, no 50, 9"},
    {63, N, "43, no 42, no 44, no 38, no 41, CF 1, no 50, 9"},
    {64, N, "43, no 42, no 44, no 38, no 41, CF 0, no 50, 10"},
    {65, N, "43, no 42, no 44, no 38, no 41, CF 1, no 50, 10"},
    {66, N, "43, no 42, no 44, no 38, no 41, 50, 8"},
    {67, N, "43, no 42, no 44, no 38, no 41, 50, (9 or 10)"},
    {68, N, "(42 or 43), (44 or 38), no 41, 8"},
    {69, N, "(42 or 43), (44 or 38), no 41, (9 or 10)"},
    // Solid precipitation (after the snow continuity test); of 70..75 only
    // 72 excludes freezing.
    // 44 SnowFlakes, 42 Drizzle, 43 Rain, 41 Showers, 50 Freezing,
    // 46 IceCrystals, 45 SnowGrains, 38 SnowCrystals, 47 IcePellets,
    // 8 Slight, 9 Moderate, 10 Heavy.
    {70, N, "44, no 42, no 43, no 41, CF 0, 8"},
    {71, N, "44, no 42, no 43, no 41, CF 1, 8"},
    {72, N, "44, no 42, no 43, no 41, CF 0, no 50, 9"},
    {73, N, "44, no 42, no 43, no 41, CF 1, 9"},
    {74, N, "44, no 42, no 43, no 41, CF 0, 10"},
    {75, N, "44, no 42, no 43, no 41, CF 1, 10"},
    {76, N, "46, no 41"},
    {77, N, "45, no 41"},
    {78, N, "38, no 41"},
    {79, N, "47, no 41"},
    // Showers; "Violent" counts only here.
    // 41 Showers, 43 Rain, 44 SnowFlakes, 38 SnowCrystals, 48 Hail,
    // 49 SmallHail, 8 Slight, 9 Moderate, 10 Heavy, 11 Violent.
    {80, N, "41, 43, no 44, no 38, no 48, no 49, 8"},
    {81, N, "41, 43, no 44, no 38, no 48, no 49, (9 or 10)"},
    {82, N, "41, 43, no 44, no 38, no 48, no 49, 11"},
    {83, N, "41, 43, (44 or 38), no 48, no 49, 8"},
    {84, N, "41, 43, (44 or 38), no 48, no 49, (9 or 10 or 11)"},
    {85, N, "41, (44 or 38), no 43, no 48, no 49, 8"},
    {86, N, "41, (44 or 38), no 43, no 48, no 49, (9 or 10 or 11)"},
    {87, N, "41, 49, 8"},
    {88, N, "41, 49, (9 or 10 or 11)"},
    {89, N, "41, 48, 8"},
    {90, N, "41, 48, (9 or 10 or 11)"},
    // Thunder within the hour, none at the slot time.
    // 42 Drizzle, 43 Rain, 44 SnowFlakes, 38 SnowCrystals, 45 SnowGrains,
    // 46 IceCrystals, 47 IcePellets, 48 Hail, 49 SmallHail, 8 Slight,
    // 9 Moderate, 10 Heavy.
    {91, N, "(42 or 43), no 44, no 38, no 45, no 46, no 47, no 48, no 49, 8"},
    {92, N, "(42 or 43), no 44, no 38, no 45, no 46, no 47, no 48, no 49, (9 or 10)"},
    {93, N, "(44 or 38 or 45 or 46 or 47 or 48 or 49), 8"},
    {94, N, "(44 or 38 or 45 or 46 or 47 or 48 or 49), (9 or 10)"},
    // Thunderstorm at the slot time.
    // 14 Thunder, 53 HeavyThunder, 42 Drizzle, 43 Rain, 44 SnowFlakes,
    // 38 SnowCrystals, 45 SnowGrains, 46 IceCrystals, 47 IcePellets,
    // 48 Hail, 49 SmallHail, 27 Duststorm, 28 Sandstorm,
    // 89 ObscurationInTheVicinity.
    {95, N, "14, no 53, (42 or 43 or 44 or 38 or 45 or 46 or 47), no 48, no 49, no 27, no 28"},
    {96, N, "14, no 53, (48 or 49), no 27, no 28"},
    {97, N, "14, 53, (42 or 43 or 44 or 38 or 45 or 46 or 47), no 48, no 49, no 27, no 28"},
    {98, N, "14, (27 or 28), no 89"},
    {99, N, "14, 53, (48 or 49)"},
};

// Terms that every condition of a run of figures holds besides its own.
struct ImpliedText {
    int firstFigure;
    int lastFigure;
    const char *terms;
};

const ImpliedText kImplied[] = {
    {50, 90, "no 14, RT 0"}, // no thunder (14) now, none within the hour
    {91, 94, "RT 1, no 14"}, // thunder (14) within the hour, none now
};

// Continuity tests at the heads of the drizzle, rain and snow blocks:
// 42 Drizzle, 43 Rain, 44 SnowFlakes, 38 SnowCrystals, 41 Showers.
struct ContinuityText {
    int beforeFigure;
    const char *rowTest;
    const char *stateTest;
};

const ContinuityText kContinuity[] = {
    {50, "42, no 41", "42"},                 // drizzle
    {60, "43, no 41", "43"},                 // rain
    {70, "(44 or 38), no 41", "(44 or 38)"}, // snow
};

WwForm formOf(char form, int figure)
{
    switch (form) {
    case N:
        return WwForm::Now;
    case E:
        return WwForm::NowOrWithinHour;
    case W:
        return WwForm::WithinHourNotNow;
    case H:
        return WwForm::StormOverOrNear;
    }
    throw std::invalid_argument("ww rule " + std::to_string(figure) + ": unknown form");
}

std::vector<WwRule> buildRules()
{
    std::vector<WwRule> rules;
    for (const RuleText &text : kRules) {
        WwRule rule;
        rule.figure = text.figure;
        rule.form = formOf(text.form, text.figure);
        rule.condition = Condition::parse(text.condition);
        if (rule.form == WwForm::StormOverOrNear)
            rule.vicinity = Condition::parse(text.vicinity);
        for (const ImpliedText &implied : kImplied) {
            if (text.figure >= implied.firstFigure && text.figure <= implied.lastFigure)
                rule.condition.addTerms(Condition::parse(implied.terms));
        }
        for (const ContinuityText &continuity : kContinuity) {
            if (continuity.beforeFigure == text.figure)
                rule.continuityBefore = ContinuityTest{Condition::parse(continuity.rowTest),
                                                       Condition::parse(continuity.stateTest)};
        }
        rules.push_back(std::move(rule));
    }
    return rules;
}

} // namespace

const std::vector<WwRule> &wwRules()
{
    static const std::vector<WwRule> rules = buildRules();
    return rules;
}

} // namespace kv
