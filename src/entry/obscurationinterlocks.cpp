// The interlocks of obscuration: the phenomenon, its qualifiers, its storm
// intensity, its visibility trend and its direction pad.

#include "entry/panel.h"

namespace kv {

void Panel::clearObscurationQualifiersKeepingVis5km()
{
    const bool vis5km = isChecked("Check30");
    clearObscurationQualifiers();
    if (vis5km)
        check("Check30");
}

// Smoke, haze and dust in suspension keep the observer's "Vis.<=5km" and
// offer "Vis.<1km" just above it.
void Panel::smokeLike(const char *extraShown, int visTop)
{
    clearObscurationQualifiersKeepingVis5km();
    if (extraShown)
        show(extraShown);
    show("Check30");
    clearStormIntensity();
    clearObscurationDirections();
    clearVisibilityTrend();
    clearsCheck11();
    setTop("Check30", visTop);
    uncheck("Check51");
    show("Check51");
    setTop("Check51", top("Check30") - 210);
}

// Dust and sand raised by wind offer "Blowing" on their own row.
void Panel::dustLike(int visTop, int blowingTop, int vicinityTop, int padTop)
{
    clearObscurationQualifiers();
    show("Check29");
    clearStormIntensity();
    clearObscurationDirections();
    clearVisibilityTrend();
    clearsCheck11();
    setTop("Check30", visTop);
    setTop("Check29", blowingTop);
    setTop("Check49", vicinityTop);
    setTop("Frame10", padTop);
}

// Duststorm and sandstorm preselect intensity "Slight" and "Vis.decreasing".
void Panel::stormLike(int vicinityTop, int padTop, int trendTop, int intensityTop)
{
    clearObscurationQualifiers();
    show("Check49");
    select("Option31");
    clearObscurationDirections();
    clearVisibilityTrend();
    show("Frame12");
    select("Option40");
    clearsCheck11();
    setTop("Check49", vicinityTop);
    setTop("Frame10", padTop);
    setTop("Frame12", trendTop);
    show("Frame8");
    setTop("Frame8", intensityTop);
}

void Panel::setUpObscurationBehaviours()
{
    behaviour("Option15", "Nil", [this] {
        clearObscurationQualifiers();
        clearStormIntensity();
        clearObscurationDirections();
        clearVisibilityTrend();
    });
    behaviour("Option16", "Mist", [this] {
        clearObscurationQualifiersKeepingVis5km();
        show("Check30");
        clearStormIntensity();
        clearObscurationDirections();
        clearVisibilityTrend();
        clearsCheck11();
        setTop("Check30", 2310);
    });
    behaviour("Option17", "Shallow fog", [this] {
        clearObscurationQualifiers();
        show("Check23");
        clearStormIntensity();
        clearObscurationDirections();
        clearVisibilityTrend();
        clearsCheck11();
    });
    behaviour("Option18", "Fog in the vicinity", [this] {
        clearObscurationQualifiers();
        show("Check26");
        clearStormIntensity();
        show("Frame10");
        clearVisibilityTrend();
        clearsCheck11();
        setTop("Frame10", 1050);
        setTop("Check26", 2730);
    });
    behaviour("Option19", "Fog patches", [this] {
        clearObscurationQualifiers();
        show("Check25");
        show("Check26");
        clearStormIntensity();
        show("Frame10");
        clearVisibilityTrend();
        clearsCheck11();
        setTop("Frame10", 1260);
        setTop("Check26", 2940);
    });
    behaviour("Option20", "Fog", [this] {
        clearObscurationQualifiers();
        show("Check26");
        show("Check28");
        show("Check48");
        show("Frame12");
        select("Option40");
        clearStormIntensity();
        clearObscurationDirections();
        clearsCheck11();
        setTop("Frame12", 2100);
        setTop("Check26", 3150);
    });
    behaviour("Option21", "Smoke", [this] { smokeLike("Check24", 420); });
    behaviour("Option22", "Haze", [this] { smokeLike(nullptr, 630); });
    behaviour("Option23", "Dust in suspension", [this] { smokeLike(nullptr, 840); });
    behaviour("Option24", "Dust", [this] { dustLike(1050, 1050, 1260, 1470); });
    behaviour("Option25", "Sand", [this] { dustLike(1260, 1260, 1470, 1680); });
    behaviour("Option27", "Duststorm", [this] { stormLike(1470, 1680, 2625, 1680); });
    behaviour("Option28", "Sandstorm", [this] { stormLike(1680, 1945, 2835, 1890); });
    // Drifting snow keeps a checked "Vis.<=5km", hidden.
    behaviour("Option29", "Drifting snow", [this] {
        clearObscurationQualifiersKeepingVis5km();
        select("Option31");
        clearObscurationDirections();
        clearVisibilityTrend();
        clearsCheck11();
        show("Frame8");
        setTop("Frame8", 1785);
    });
    behaviour("Option30", "Blowing snow", [this] {
        clearObscurationQualifiers();
        select("Option31");
        clearObscurationDirections();
        clearVisibilityTrend();
        clearsCheck11();
        show("Check49");
        setTop("Check49", 2100);
        show("Frame8");
        setTop("Frame8", 2310);
    });
}

void Panel::setUpObscurationQualifierBehaviours()
{
    // Blowing dust or sand has an intensity, a visibility and may lie in
    // the vicinity; low drifting has none of these.
    behaviour("Check29", "Blowing", [this] {
        uncheck("Check30");
        uncheck("Check49");
        uncheck("Check51");
        if (!isChecked("Check29")) {
            for (const char *name : {"Check30", "Check49", "Check51", "Frame8", "Frame10"})
                hide(name);
            return;
        }
        for (const char *name : {"Check30", "Check49", "Check51", "Frame8"})
            show(name);
        select("Option31");
        setTop("Frame8", top("Check29") + 420);
        setTop("Check30", top("Check29"));
        setTop("Check49", top("Check29") + 210);
        setTop("Check51", top("Check30") - 210);
    });
    // "Vis.<1km" implies "Vis.<=5km".
    behaviour("Check30", "Vis.<=5km", [this] {
        if (isChecked("Check51") && !isChecked("Check30"))
            check("Check30");
    });
    behaviour("Check51", "Vis.<1km", [this] {
        if (!isChecked("Check51"))
            return;
        check("Check30");
        if (isChecked("Check29")) {
            uncheck("Check49");
            clearObscurationDirections();
        }
    });
    // An obscuration in the vicinity has directions and no intensity, no
    // visibility trend and no "Vis.<1km".
    behaviour("Check49", "In the vicinity", [this] {
        if (isChecked("Check49")) {
            clearStormIntensity();
            clearVisibilityTrend();
            show("Frame10");
            setTop("Frame10", top("Check49") + 105);
            hide("Frame8");
            uncheck("Check51");
        } else {
            show("Frame8");
            setTop("Frame8", top("Check49") + 210);
            select("Option31");
            clearObscurationDirections();
            if (isChecked("Option28") || isChecked("Option27")) {
                show("Frame12");
                setTop("Frame12", top("Frame8") + 945);
            }
        }
    });
}

} // namespace kv
