/*
 * Holds the list of panel control names and checks such a list against a control table. The check
 * reduces the table to a set of the controls that need a name, then compares in both directions:
 * each name must be in the set and new, and each member of the set must have been named. The first
 * mismatch ends it with an exception.
 */
#include "entry/controlnames.h"

#include <QSet>
#include <stdexcept>
#include <string>

namespace kv {

using namespace controls;

// Kept by hand: a constant added to the header must be entered here too, because the check sees
// only this list. It is built on the first call and lives until the program ends, so the reference
// stays valid.
const std::vector<const char *> &panelControlNames()
{
    // One line for each group of the panel.
    // clang-format off
    static const std::vector<const char *> names = {
        kPrecipitationNil, kAdjacentPrecipitation, kPrecipitation,
        kDistanceFrame, kNotReachingTheGround, kOver8km, kOver5UpTo8km, kUpTo5km,
        kPrecipitationDetailFrame, kSlight, kModerate, kHeavy, kViolent,
        kShowers, kDrizzle, kRain, kSnowFlakes, kSnowGrains, kIceCrystals, kIcePellets, kHail, kSmallHail,
        kFreezing, kSnowCrystals,
        kLightningThunderFrame, kThunderNil, kLightning, kThunder, kThunderInTheVicinity, kHeavyThunder,
        kThunderDirectionFrame, kThunderNE, kThunderE, kThunderSE, kThunderS, kThunderSW, kThunderW, kThunderNW,
        kThunderN, kOverhead,
        kObscurationNil, kMist, kShallowFog, kFogInTheVicinity, kFogPatches, kFog, kSmoke, kHaze,
        kDustInSuspension, kDust, kSand, kDuststorm, kSandstorm, kDriftingSnow, kBlowingSnow,
        kMoreOrLessContinuous, kVolcanicAsh, kPartial, kIceFog, kDepositingRime, kBlowing, kVisUpTo5km,
        kSkyObscured, kObscurationInTheVicinity, kVisBelow1km,
        kVisibilityTrendFrame, kVisIncreasing, kVisUnchanged, kVisDecreasing,
        kStormIntensityFrame, kStormSlight, kStormModerate, kStormSevere,
        kObscurationDirectionFrame, kObscurationNE, kObscurationE, kObscurationSE, kObscurationS,
        kObscurationSW, kObscurationW, kObscurationNW, kObscurationN,
        kOtherNil, kDustWhirl, kFunnelCloud, kSquall, kWellDeveloped, kOtherInTheVicinity,
        kOtherDirectionFrame, kOtherNE, kOtherE, kOtherSE, kOtherS, kOtherSW, kOtherW, kOtherNW, kOtherN,
        kObservationInterrupted,
    };
    // clang-format on
    return names;
}

namespace {

// Controls of other kinds, such as buttons, need no name here, and naming one counts as a fault.
bool isPanelControl(const WindowControl &control)
{
    return control.kind == ControlKind::Option || control.kind == ControlKind::Check ||
           control.kind == ControlKind::Frame;
}

[[noreturn]] void fault(const std::string &what)
{
    throw std::logic_error("entry panel control names: " + what);
}

} // namespace

void requireNamesOfEveryPanelControl(std::span<const char *const> names, const std::vector<WindowControl> &table)
{
    // QByteArray makes the sets compare the text; bare char pointers would compare by address.
    QSet<QByteArray> inTable;
    for (const WindowControl &control : table) {
        if (isPanelControl(control))
            inTable.insert(control.name);
    }
    QSet<QByteArray> named;
    for (const char *name : names) {
        if (!inTable.contains(name))
            fault(std::string(name) + " is no option, check box or frame of the control table");
        // If kRain held "Check2" instead of "Check3", the fault would be reported here, as
        // kDrizzle has already used "Check2"; the unnamed "Check3" would not be reached.
        if (named.contains(name))
            fault(std::string(name) + " is named twice");
        named.insert(name);
    }
    // QSet has no fixed order, so when several controls lack a name, which of them is reported can
    // vary.
    for (const QByteArray &name : inTable) {
        if (!named.contains(name))
            fault(name.toStdString() + " has no name");
    }
}

} // namespace kv
