// The interlocks of the entry panel: what each choice shows, hides, clears,
// preselects and moves. Each group of the panel registers its behaviours in
// its own file; this one holds what they share. Top edges are in twips
// inside the control's group.

#include "entry/panel.h"

namespace kv {

using namespace controls;

void Panel::setUpBehaviours()
{
    setUpPrecipitationBehaviours();
    setUpPrecipitationKindBehaviours();
    setUpThunderBehaviours();
    setUpObscurationBehaviours();
    setUpObscurationQualifierBehaviours();
    setUpOtherPhenomenonBehaviours();
    setUpDirectionPadBehaviours();

    // Observation interrupted excludes every phenomenon; each "Nil" then
    // hides and clears what its group showed.
    behaviour(kObservationInterrupted, "Observation Interrupted", [this] {
        if (isChecked(kObservationInterrupted))
            selectEveryNil();
    });
}

void Panel::selectEveryNil()
{
    select(kPrecipitationNil);
    select(kThunderNil);
    select(kObscurationNil);
    select(kOtherNil);
}

// Clearing routines. Each hides its controls first, then clears them; every
// check box it unchecks runs its own behaviour.

void Panel::clearDirectionPad(const DirectionPad &pad)
{
    hide(pad.frame);
    for (const char *box : pad.compass)
        uncheck(box);
    if (pad.overhead)
        uncheck(pad.overhead);
}

void Panel::clearPrecipitationDistance()
{
    hide(kDistanceFrame);
    for (const char *name : {kNotReachingTheGround, kOver8km, kOver5UpTo8km, kUpTo5km})
        deselect(name);
}

void Panel::clearPrecipitationDetails()
{
    hide(kPrecipitationDetailFrame);
    for (const char *name : {kShowers, kDrizzle, kRain, kSnowFlakes, kSnowCrystals, kSnowGrains, kIceCrystals,
                             kIcePellets, kHail, kSmallHail})
        uncheck(name);
    hideAndUncheck(kFreezing);
    for (const char *name : {kSlight, kModerate, kHeavy, kViolent})
        deselect(name);
}

void Panel::clearObscurationQualifiers()
{
    for (const char *name : {kMoreOrLessContinuous, kVolcanicAsh, kPartial, kIceFog, kDepositingRime, kBlowing,
                             kVisUpTo5km, kSkyObscured, kObscurationInTheVicinity, kVisBelow1km})
        hideAndUncheck(name);
}

void Panel::clearStormIntensity()
{
    hide(kStormIntensityFrame);
    for (const char *name : {kStormSlight, kStormModerate, kStormSevere})
        deselect(name);
}

void Panel::clearVisibilityTrend()
{
    hide(kVisibilityTrendFrame);
    for (const char *name : {kVisDecreasing, kVisUnchanged, kVisIncreasing})
        deselect(name);
}

} // namespace kv
