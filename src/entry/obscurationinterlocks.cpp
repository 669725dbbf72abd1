// The interlocks of obscuration: the phenomenon, its qualifiers, its storm
// intensity, its visibility trend and its direction pad.

#include "entry/interlockplaces.h"
#include "entry/panel.h"

namespace kv {

using namespace controls;

// Reads the box before the clearing loses its value and checks it again afterwards. It is only
// checked, not shown: Mist and smokeLike show it themselves.
void Panel::clearObscurationQualifiersKeepingVis5km()
{
    const bool vis5km = isChecked(kVisUpTo5km);
    clearObscurationQualifiers();
    if (vis5km)
        check(kVisUpTo5km);
}

// Smoke, haze and dust in suspension keep the observer's "Vis.<=5km" and
// offer "Vis.<1km" just above it.
void Panel::smokeLike(const char *extraShown, const ObscurationPlaces &places)
{
    // The qualifiers go first: if this unchecks "In the vicinity", that box's behaviour shows the
    // intensity frame and selects "Slight", which clearStormIntensity below then has to undo.
    clearObscurationQualifiersKeepingVis5km();
    // Smoke passes the volcanic ash box; haze and dust in suspension pass null for no extra box.
    if (extraShown)
        show(extraShown);
    show(kVisUpTo5km);
    clearStormIntensity();
    clearObscurationDirections();
    clearVisibilityTrend();
    clearObservationInterrupted();
    setTop(kVisUpTo5km, places.visUpTo5km);
    uncheck(kVisBelow1km);
    show(kVisBelow1km);
    // Reads the top just given to "Vis.<=5km", so it must follow that setTop. If that were 3000
    // twips and a row 300, this box would land at 2700.
    setTop(kVisBelow1km, top(kVisUpTo5km) - kPanelRow);
}

// Dust and sand raised by wind offer "Blowing" on their own row.
void Panel::dustLike(const ObscurationPlaces &places)
{
    clearObscurationQualifiers();
    show(kBlowing);
    clearStormIntensity();
    clearObscurationDirections();
    clearVisibilityTrend();
    clearObservationInterrupted();
    // Only "Blowing" is shown at this point. Once checked, its behaviour shows the visibility and
    // vicinity boxes and places them again from its own top.
    setTop(kVisUpTo5km, places.visUpTo5km);
    setTop(kBlowing, places.blowing);
    setTop(kObscurationInTheVicinity, places.inTheVicinity);
    setTop(kObscurationDirectionFrame, places.directionPad);
}

// Duststorm and sandstorm preselect intensity "Slight" and "Vis.decreasing".
void Panel::stormLike(const ObscurationPlaces &places)
{
    clearObscurationQualifiers();
    show(kObscurationInTheVicinity);
    // Choosing "Slight" replaces any other intensity of the group, so no clearStormIntensity is
    // needed before it.
    select(kStormSlight);
    clearObscurationDirections();
    clearVisibilityTrend();
    show(kVisibilityTrendFrame);
    select(kVisDecreasing);
    clearObservationInterrupted();
    setTop(kObscurationInTheVicinity, places.inTheVicinity);
    // The pad is placed but not shown; checking "In the vicinity" shows it and sets its top anew.
    setTop(kObscurationDirectionFrame, places.directionPad);
    setTop(kVisibilityTrendFrame, places.trendPad);
    show(kStormIntensityFrame);
    setTop(kStormIntensityFrame, places.intensityPad);
}

// Each behaviour runs when its option becomes chosen, after the group has cleared the previous
// one, and must undo what that one left on the panel. Hiding alone is not enough, because read()
// also counts hidden controls. Every phenomenon clears "Observation Interrupted"; "Nil" leaves it
// as it is. A shared control such as kIceFog is placed again by each phenomenon that shows it.
void Panel::setUpObscurationBehaviours()
{
    behaviour(kObscurationNil, "Nil", [this] {
        clearObscurationQualifiers();
        clearStormIntensity();
        clearObscurationDirections();
        clearVisibilityTrend();
    });
    behaviour(kMist, "Mist", [this] {
        clearObscurationQualifiersKeepingVis5km();
        show(kVisUpTo5km);
        clearStormIntensity();
        clearObscurationDirections();
        clearVisibilityTrend();
        clearObservationInterrupted();
        setTop(kVisUpTo5km, kMistPlaces.visUpTo5km);
    });
    behaviour(kShallowFog, "Shallow fog", [this] {
        clearObscurationQualifiers();
        show(kMoreOrLessContinuous);
        clearStormIntensity();
        clearObscurationDirections();
        clearVisibilityTrend();
        clearObservationInterrupted();
    });
    behaviour(kFogInTheVicinity, "Fog in the vicinity", [this] {
        clearObscurationQualifiers();
        show(kIceFog);
        clearStormIntensity();
        // While this frame is shown, missingChoice asks for a direction until a box of the pad is
        // checked.
        show(kObscurationDirectionFrame);
        clearVisibilityTrend();
        clearObservationInterrupted();
        setTop(kObscurationDirectionFrame, kFogInTheVicinityPlaces.directionPad);
        setTop(kIceFog, kFogInTheVicinityPlaces.iceFog);
    });
    behaviour(kFogPatches, "Fog patches", [this] {
        clearObscurationQualifiers();
        show(kPartial);
        show(kIceFog);
        clearStormIntensity();
        show(kObscurationDirectionFrame);
        clearVisibilityTrend();
        clearObservationInterrupted();
        setTop(kObscurationDirectionFrame, kFogPatchesPlaces.directionPad);
        setTop(kIceFog, kFogPatchesPlaces.iceFog);
    });
    behaviour(kFog, "Fog", [this] {
        clearObscurationQualifiers();
        show(kIceFog);
        show(kDepositingRime);
        show(kSkyObscured);
        show(kVisibilityTrendFrame);
        // The preselection answers missingChoice, which wants a trend while the frame is shown,
        // and it replaces any trend chosen earlier.
        select(kVisDecreasing);
        clearStormIntensity();
        clearObscurationDirections();
        clearObservationInterrupted();
        setTop(kVisibilityTrendFrame, kFogPlaces.trendPad);
        setTop(kIceFog, kFogPlaces.iceFog);
    });
    behaviour(kSmoke, "Smoke", [this] { smokeLike(kVolcanicAsh, kSmokePlaces); });
    behaviour(kHaze, "Haze", [this] { smokeLike(nullptr, kHazePlaces); });
    behaviour(kDustInSuspension, "Dust in suspension", [this] { smokeLike(nullptr, kDustInSuspensionPlaces); });
    behaviour(kDust, "Dust", [this] { dustLike(kDustPlaces); });
    behaviour(kSand, "Sand", [this] { dustLike(kSandPlaces); });
    behaviour(kDuststorm, "Duststorm", [this] { stormLike(kDuststormPlaces); });
    behaviour(kSandstorm, "Sandstorm", [this] { stormLike(kSandstormPlaces); });
    // Drifting snow keeps a checked "Vis.<=5km", hidden.
    behaviour(kDriftingSnow, "Drifting snow", [this] {
        // The kept box still counts in read(), so a hidden "Vis.<=5km" remains part of the record.
        clearObscurationQualifiersKeepingVis5km();
        select(kStormSlight);
        clearObscurationDirections();
        clearVisibilityTrend();
        clearObservationInterrupted();
        show(kStormIntensityFrame);
        setTop(kStormIntensityFrame, kDriftingSnowPlaces.intensityPad);
    });
    behaviour(kBlowingSnow, "Blowing snow", [this] {
        clearObscurationQualifiers();
        select(kStormSlight);
        clearObscurationDirections();
        clearVisibilityTrend();
        clearObservationInterrupted();
        show(kObscurationInTheVicinity);
        setTop(kObscurationInTheVicinity, kBlowingSnowPlaces.inTheVicinity);
        show(kStormIntensityFrame);
        setTop(kStormIntensityFrame, kBlowingSnowPlaces.intensityPad);
    });
}

void Panel::setUpObscurationQualifierBehaviours()
{
    // Blowing dust or sand has an intensity, a visibility and may lie in
    // the vicinity; low drifting has none of these.
    behaviour(kBlowing, "Blowing", [this] {
        uncheck(kVisUpTo5km);
        uncheck(kObscurationInTheVicinity);
        uncheck(kVisBelow1km);
        // A check box runs its behaviour both when checked and when unchecked. Unchecking "In the
        // vicinity" above can show the intensity frame, so the hiding has to come after it.
        if (!isChecked(kBlowing)) {
            for (const char *name : {kVisUpTo5km, kObscurationInTheVicinity, kVisBelow1km, kStormIntensityFrame,
                                     kObscurationDirectionFrame})
                hide(name);
            return;
        }
        for (const char *name : {kVisUpTo5km, kObscurationInTheVicinity, kVisBelow1km, kStormIntensityFrame})
            show(name);
        select(kStormSlight);
        // Everything is placed from the top of "Blowing", so the same code serves dust and sand.
        // If that top were 3000 twips and a row 300, "In the vicinity" would go to 3300 and
        // "Vis.<1km" to 2700.
        setTop(kStormIntensityFrame, top(kBlowing) + kIntensityPadBelowBlowing);
        setTop(kVisUpTo5km, top(kBlowing));
        setTop(kObscurationInTheVicinity, top(kBlowing) + kPanelRow);
        setTop(kVisBelow1km, top(kVisUpTo5km) - kPanelRow);
    });
    // "Vis.<1km" implies "Vis.<=5km".
    behaviour(kVisUpTo5km, "Vis.<=5km", [this] {
        // Puts the box back when it is unchecked under a checked "Vis.<1km". The check runs this
        // behaviour once more, which then finds the box checked and stops.
        if (isChecked(kVisBelow1km) && !isChecked(kVisUpTo5km))
            check(kVisUpTo5km);
    });
    behaviour(kVisBelow1km, "Vis.<1km", [this] {
        if (!isChecked(kVisBelow1km))
            return;
        check(kVisUpTo5km);
        if (isChecked(kBlowing)) {
            // "Vis.<1km" and "In the vicinity" exclude each other. This uncheck brings the
            // intensity frame back through the other box's behaviour; the uncheck in the opposite
            // direction returns at once, so the two do not loop.
            uncheck(kObscurationInTheVicinity);
            clearObscurationDirections();
        }
    });
    // An obscuration in the vicinity has directions and no intensity, no
    // visibility trend and no "Vis.<1km".
    behaviour(kObscurationInTheVicinity, "In the vicinity", [this] {
        if (isChecked(kObscurationInTheVicinity)) {
            clearStormIntensity();
            clearVisibilityTrend();
            show(kObscurationDirectionFrame);
            setTop(kObscurationDirectionFrame, top(kObscurationInTheVicinity) + kDirectionPadBelowVicinity);
            hide(kStormIntensityFrame);
            uncheck(kVisBelow1km);
        } else {
            // Also runs when another behaviour unchecks the box, so a caller that wants no
            // intensity must clear or hide it afterwards.
            show(kStormIntensityFrame);
            setTop(kStormIntensityFrame, top(kObscurationInTheVicinity) + kPanelRow);
            select(kStormSlight);
            clearObscurationDirections();
            // Of the obscurations, only the two storms get their trend frame back here. No trend
            // is selected, so missingChoice asks for one if none is chosen.
            if (isChecked(kSandstorm) || isChecked(kDuststorm)) {
                show(kVisibilityTrendFrame);
                // Stacks on the intensity frame, whose top must already be set.
                setTop(kVisibilityTrendFrame, top(kStormIntensityFrame) + kTrendPadBelowIntensityPad);
            }
        }
    });
}

} // namespace kv
