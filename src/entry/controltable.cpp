/*
 * Holds the layout of the entry window as plain data: a constant table whose rows give a control's
 * name, kind, caption, container and rectangle, handed out read-only by one accessor. The names
 * come from controlnames.h, so a row and the code acting on its control share one constant. A
 * rectangle is left and top inside the container, then width and height: the N box of the
 * other-phenomena pad lies 7980 + 105 + 630 = 8715 from the window's left. A container's row
 * stands above the rows it holds, an order describeEntryWindow relies on. The window and the clock
 * have names but no row.
 */
#include "entry/controltable.h"

#include "entry/controlnames.h"

namespace kv {

namespace {

using K = ControlKind;
using namespace controls;
// Container of the rows that sit directly on the window. Null, not kEntryWindow, marks them, and
// describeEntryWindow tests for it: a control with a parent and no description of its own is
// described by its container's name, through a lookup that expects a QGroupBox, while a button
// with a null parent takes its tooltip. The window's name in this place would send such rows into
// that lookup, and moving a button into a group would replace its tooltip text by the group's
// name. Being constexpr, the value is ready before kControls is built at start-up.
constexpr const char *kForm = nullptr;

// The direction pads lay their boxes out as a compass rose: N at the top,
// S at the bottom, W left, E right.
const std::vector<WindowControl> kControls = {
    // Precipitation, lightning and thunder.
    {kPrecipitationGroup, K::GroupBox, "Precipitation/Lightning/Thunder", kForm, 105, 0, 4215, 3885},
    {kPrecipitationNil, K::Option, "Nil", kPrecipitationGroup, 105, 210, 645, 195},
    {kAdjacentPrecipitation, K::Option, "Adjacent precipitation", kPrecipitationGroup, 105, 420, 1905, 195},
    {kPrecipitation, K::Option, "Precipitation", kPrecipitationGroup, 105, 630, 1380, 195},
    {kDistanceFrame, K::Frame, "", kPrecipitationGroup, 105, 735, 2325, 1065},
    {kNotReachingTheGround, K::Option, "Not reaching the ground", kDistanceFrame, 105, 210, 2115, 190},
    {kOver8km, K::Option, "Over 8km", kDistanceFrame, 105, 420, 1695, 190},
    {kOver5UpTo8km, K::Option, "Over 5 up to 8km", kDistanceFrame, 105, 630, 2010, 190},
    {kUpTo5km, K::Option, "Up to 5km", kDistanceFrame, 105, 840, 1065, 195},
    {kPrecipitationDetailFrame, K::Frame, "", kPrecipitationGroup, 105, 735, 2325, 3060},
    {kSlight, K::Option, "Slight", kPrecipitationDetailFrame, 105, 210, 855, 195},
    {kShowers, K::Check, "Showers", kPrecipitationDetailFrame, 1260, 210, 960, 195},
    {kModerate, K::Option, "Moderate", kPrecipitationDetailFrame, 105, 420, 1065, 195},
    {kHeavy, K::Option, "Heavy", kPrecipitationDetailFrame, 105, 630, 855, 195},
    {kViolent, K::Option, "Violent", kPrecipitationDetailFrame, 105, 840, 855, 195},
    {kDrizzle, K::Check, "Drizzle", kPrecipitationDetailFrame, 315, 1050, 855, 195},
    {kFreezing, K::Check, "Freezing", kPrecipitationDetailFrame, 1260, 1155, 960, 195},
    {kRain, K::Check, "Rain", kPrecipitationDetailFrame, 315, 1260, 645, 195},
    {kSnowFlakes, K::Check, "Snow flakes", kPrecipitationDetailFrame, 315, 1470, 1275, 195},
    {kSnowCrystals, K::Check, "Snow crystals", kPrecipitationDetailFrame, 315, 1680, 1380, 195},
    {kSnowGrains, K::Check, "Snow grains", kPrecipitationDetailFrame, 315, 1890, 1275, 195},
    {kIceCrystals, K::Check, "Ice crystals", kPrecipitationDetailFrame, 315, 2100, 1275, 195},
    {kIcePellets, K::Check, "Ice pellets", kPrecipitationDetailFrame, 315, 2310, 1170, 195},
    {kHail, K::Check, "Hail", kPrecipitationDetailFrame, 315, 2520, 645, 195},
    {kSmallHail, K::Check, "Small hail", kPrecipitationDetailFrame, 315, 2730, 1065, 195},
    {kLightningThunderFrame, K::Frame, "", kPrecipitationGroup, 2520, 210, 1590, 1590},
    {kThunderNil, K::Option, "Nil", kLightningThunderFrame, 105, 210, 750, 195},
    {kLightning, K::Option, "Lightning", kLightningThunderFrame, 105, 420, 1170, 195},
    {kThunder, K::Option, "Thunder", kLightningThunderFrame, 105, 630, 1065, 195},
    {kThunderInTheVicinity, K::Check, "In the vicinity", kLightningThunderFrame, 210, 945, 1275, 195},
    {kHeavyThunder, K::Check, "Heavy", kLightningThunderFrame, 210, 1155, 960, 195},
    {kThunderDirectionFrame, K::Frame, "", kPrecipitationGroup, 2520, 1785, 1590, 1590},
    {kThunderN, K::Check, "N", kThunderDirectionFrame, 630, 210, 540, 195},
    {kThunderNW, K::Check, "NW", kThunderDirectionFrame, 315, 420, 645, 195},
    {kThunderNE, K::Check, "NE", kThunderDirectionFrame, 945, 420, 540, 195},
    {kThunderW, K::Check, "W", kThunderDirectionFrame, 105, 735, 540, 195},
    {kOverhead, K::Check, "OH", kThunderDirectionFrame, 630, 735, 540, 195},
    {kThunderE, K::Check, "E", kThunderDirectionFrame, 1155, 735, 330, 195},
    {kThunderSW, K::Check, "SW", kThunderDirectionFrame, 315, 1050, 645, 195},
    {kThunderSE, K::Check, "SE", kThunderDirectionFrame, 945, 1050, 540, 195},
    {kThunderS, K::Check, "S", kThunderDirectionFrame, 630, 1260, 435, 195},

    // Obscuration.
    {kObscurationGroup, K::GroupBox, "Obscuration", kForm, 4410, 0, 3480, 3900},
    {kObscurationNil, K::Option, "Nil", kObscurationGroup, 105, 210, 645, 195},
    {kVisUpTo5km, K::Check, "Vis.<=5km", kObscurationGroup, 2100, 210, 1065, 195},
    {kSmoke, K::Option, "Smoke", kObscurationGroup, 105, 420, 855, 195},
    {kVolcanicAsh, K::Check, "Volc. ash", kObscurationGroup, 945, 420, 960, 195},
    {kObscurationInTheVicinity, K::Check, "In the vicinity", kObscurationGroup, 2100, 420, 1275, 195},
    {kHaze, K::Option, "Haze", kObscurationGroup, 105, 630, 855, 195},
    {kVisBelow1km, K::Check, "Vis.<1km", kObscurationGroup, 2100, 630, 960, 195},
    {kObscurationDirectionFrame, K::Frame, "", kObscurationGroup, 1785, 735, 1590, 1590},
    {kObscurationN, K::Check, "N", kObscurationDirectionFrame, 630, 210, 540, 195},
    {kObscurationNW, K::Check, "NW", kObscurationDirectionFrame, 315, 420, 750, 195},
    {kObscurationNE, K::Check, "NE", kObscurationDirectionFrame, 945, 420, 540, 195},
    {kObscurationW, K::Check, "W", kObscurationDirectionFrame, 105, 735, 540, 195},
    {kObscurationE, K::Check, "E", kObscurationDirectionFrame, 1155, 735, 330, 195},
    {kObscurationSW, K::Check, "SW", kObscurationDirectionFrame, 315, 1050, 645, 195},
    {kObscurationSE, K::Check, "SE", kObscurationDirectionFrame, 945, 1050, 435, 195},
    {kObscurationS, K::Check, "S", kObscurationDirectionFrame, 630, 1260, 435, 195},
    {kDustInSuspension, K::Option, "Dust in suspension", kObscurationGroup, 105, 840, 1695, 195},
    {kDust, K::Option, "Dust", kObscurationGroup, 105, 1050, 750, 195},
    {kBlowing, K::Check, "Blowing", kObscurationGroup, 840, 1050, 855, 195},
    {kSand, K::Option, "Sand", kObscurationGroup, 105, 1260, 750, 195},
    {kVisibilityTrendFrame, K::Frame, "", kObscurationGroup, 1680, 1365, 1695, 960},
    {kVisIncreasing, K::Option, "Vis.increasing", kVisibilityTrendFrame, 105, 210, 1485, 195},
    {kVisUnchanged, K::Option, "Vis.unchanged", kVisibilityTrendFrame, 105, 420, 1485, 195},
    {kVisDecreasing, K::Option, "Vis.decreasing", kVisibilityTrendFrame, 105, 630, 1485, 195},
    {kDuststorm, K::Option, "Duststorm", kObscurationGroup, 105, 1470, 1065, 195},
    {kSandstorm, K::Option, "Sandstorm", kObscurationGroup, 105, 1680, 1065, 195},
    {kDriftingSnow, K::Option, "Drifting snow", kObscurationGroup, 105, 1890, 1275, 195},
    {kBlowingSnow, K::Option, "Blowing snow", kObscurationGroup, 105, 2100, 1380, 195},
    {kStormIntensityFrame, K::Frame, "", kObscurationGroup, 1785, 2205, 1590, 960},
    {kStormSlight, K::Option, "Slight", kStormIntensityFrame, 105, 210, 750, 195},
    {kStormModerate, K::Option, "Moderate", kStormIntensityFrame, 105, 420, 1065, 195},
    {kStormSevere, K::Option, "Severe/Heavy", kStormIntensityFrame, 105, 630, 1380, 195},
    {kMist, K::Option, "Mist", kObscurationGroup, 105, 2310, 750, 195},
    {kShallowFog, K::Option, "Shallow fog", kObscurationGroup, 105, 2520, 1275, 195},
    {kMoreOrLessContinuous, K::Check, "More or less continuous", kObscurationGroup, 1365, 2520, 2010, 195},
    {kFogInTheVicinity, K::Option, "Fog in the vicinity", kObscurationGroup, 105, 2730, 1590, 195},
    {kFogPatches, K::Option, "Fog patches", kObscurationGroup, 105, 2940, 1275, 195},
    {kPartial, K::Check, "Partial", kObscurationGroup, 1995, 2940, 750, 195},
    {kIceFog, K::Check, "Ice", kObscurationGroup, 2835, 2940, 540, 195},
    {kFog, K::Option, "Fog", kObscurationGroup, 105, 3150, 645, 195},
    {kDepositingRime, K::Check, "Depositing rime", kObscurationGroup, 735, 3150, 1380, 195},
    {kSkyObscured, K::Check, "Sky obscured", kObscurationGroup, 735, 3360, 1380, 195},

    // Other phenomena.
    {kOtherPhenomenaGroup, K::GroupBox, "Other phenomena", kForm, 7980, 0, 1800, 3060},
    {kOtherNil, K::Option, "Nil", kOtherPhenomenaGroup, 105, 210, 750, 195},
    {kDustWhirl, K::Option, "Dust/sand wirl", kOtherPhenomenaGroup, 105, 420, 1485, 195},
    {kFunnelCloud, K::Option, "Funnel cloud", kOtherPhenomenaGroup, 105, 630, 1275, 195},
    {kSquall, K::Option, "Squall", kOtherPhenomenaGroup, 105, 840, 1170, 195},
    {kWellDeveloped, K::Check, "Well developed", kOtherPhenomenaGroup, 210, 1050, 1485, 195},
    {kOtherInTheVicinity, K::Check, "In the vicinity", kOtherPhenomenaGroup, 210, 1260, 1275, 195},
    {kOtherDirectionFrame, K::Frame, "", kOtherPhenomenaGroup, 105, 1365, 1590, 1590},
    {kOtherN, K::Check, "N", kOtherDirectionFrame, 630, 210, 540, 195},
    {kOtherNW, K::Check, "NW", kOtherDirectionFrame, 315, 420, 645, 195},
    {kOtherNE, K::Check, "NE", kOtherDirectionFrame, 945, 420, 540, 195},
    {kOtherW, K::Check, "W", kOtherDirectionFrame, 105, 735, 540, 195},
    {kOtherE, K::Check, "E", kOtherDirectionFrame, 1155, 735, 330, 195},
    {kOtherSW, K::Check, "SW", kOtherDirectionFrame, 315, 1050, 645, 195},
    {kOtherSE, K::Check, "SE", kOtherDirectionFrame, 945, 1050, 435, 195},
    {kOtherS, K::Check, "S", kOtherDirectionFrame, 630, 1260, 435, 195},

    {kObservationInterrupted, K::Check, "Observation Interrupted", kForm, 8190, 3255, 1380, 510},

    // Date, time and commands.
    {kPrevious, K::Button, "Previous", kForm, 105, 3990, 855, 435},
    {kSelectedDate, K::Label, "", kForm, 1050, 3990, 1380, 330},
    {kNext, K::Button, "Next", kForm, 2520, 3990, 855, 435},
    {kToday, K::Button, "Today", kForm, 3465, 3990, 855, 435},
    {kProcess, K::Button, "Process", kForm, 4410, 3990, 1695, 435},
    {kDelete, K::Button, "Delete", kForm, 6195, 3990, 855, 435},
    {kSummary, K::Button, "Summary", kForm, 7140, 3990, 1695, 435},
    {kAbout, K::Button, "About", kForm, 8925, 3990, 855, 435},
    {kSelectedTime, K::Label, "", kForm, 1050, 4305, 1380, 330},
    {kNow, K::Button, "Now", kForm, 3465, 4515, 855, 435},
    {kRecord, K::Button, "Record", kForm, 4410, 4515, 1695, 435},
    {kPrint, K::Button, "Print", kForm, 6195, 4515, 855, 435},
    {kCodes, K::Button, "Codes", kForm, 7140, 4515, 1695, 435},
    {kQuit, K::Button, "Quit", kForm, 8925, 4515, 855, 435},
    {kTimeSelector, K::ScrollBar, "", kForm, 210, 4620, 3060, 330},
    {kRemark, K::Label, "", kForm, 105, 5040, 9675, 435},
    {kDayList, K::List, "", kForm, 105, 5565, 9675, 2790},
};

} // namespace

// Callers may walk the rows in a single pass, because containers come first. With
// kLightningThunderFrame already named "Lightning or thunder", its Nil option gets that
// description; a row placed above its frame would find neither name nor caption and be described
// by nothing. Rectangles may overlap: kDistanceFrame and kPrecipitationDetailFrame both start at
// 105, 735, and kVisibilityTrendFrame ends at 1365 + 960 = 2325, below the top of
// kStormIntensityFrame at 2205, so such frames cover one another when shown together. Captions
// repeat ("Nil" stands in four rows), so a control must be looked up by name.
const std::vector<WindowControl> &entryWindowControls()
{
    // A reference to the one table, not a copy: it stays valid while the program runs, and so do
    // the name and parent pointers in its rows, which point to string literals. The vector is
    // filled during start-up, so the initialiser of a global in another source file must not call
    // this, as the table may not be built yet. A new option button, check box or caption-less
    // frame also needs its name among those given to requireNamesOfEveryPanelControl, which throws
    // when a row of these kinds is unnamed, named twice or when a name has no such row.
    return kControls;
}

} // namespace kv
