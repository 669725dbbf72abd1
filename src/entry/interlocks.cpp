// The interlocks of the entry panel: what each choice shows, hides, clears,
// preselects and moves. Top edges are in twips inside the control's group.

#include "entry/panel.h"

namespace kv {

// Clearing routines. Each hides its controls first, then clears them; every
// check box it unchecks runs its own behaviour.

void Panel::clearThunderDirections()
{
    hide("Frame2");
    for (const char *name : {"Check14", "Check15", "Check16", "Check17", "Check18", "Check19", "Check20",
                             "Check21", "Check22"})
        uncheck(name);
}

void Panel::clearPrecipitationDistance()
{
    hide("Frame3");
    for (const char *name : {"Option4", "Option5", "Option6", "Option7"})
        deselect(name);
}

void Panel::clearPrecipitationDetails()
{
    hide("Frame4");
    for (const char *name : {"Check1", "Check2", "Check3", "Check4", "Check50", "Check5", "Check6", "Check7",
                             "Check8", "Check9"})
        uncheck(name);
    hideAndUncheck("Check10");
    for (const char *name : {"Option8", "Option9", "Option10", "Option11"})
        deselect(name);
}

void Panel::clearObscurationQualifiers()
{
    for (const char *name : {"Check23", "Check24", "Check25", "Check26", "Check28", "Check29", "Check30",
                             "Check48", "Check49", "Check51"})
        hideAndUncheck(name);
}

void Panel::clearStormIntensity()
{
    hide("Frame8");
    for (const char *name : {"Option31", "Option32", "Option33"})
        deselect(name);
}

void Panel::clearObscurationDirections()
{
    hide("Frame10");
    for (const char *name : {"Check31", "Check32", "Check33", "Check34", "Check35", "Check36", "Check37",
                             "Check38"})
        uncheck(name);
}

void Panel::clearOtherPhenomenonDirections()
{
    hide("Frame11");
    for (const char *name : {"Check39", "Check40", "Check41", "Check42", "Check43", "Check44", "Check45",
                             "Check46"})
        uncheck(name);
}

void Panel::clearVisibilityTrend()
{
    hide("Frame12");
    for (const char *name : {"Option40", "Option39", "Option26"})
        deselect(name);
}

// Showers never go with drizzle, snow grains or ice crystals alone.
void Panel::showersRule()
{
    const bool showerless = isChecked("Check2") || isChecked("Check5") || isChecked("Check6");
    const bool showery = isChecked("Check3") || isChecked("Check4") || isChecked("Check50") ||
                         isChecked("Check7") || isChecked("Check8") || isChecked("Check9");
    if (showerless && !showery)
        uncheck("Check1");
}

// Smoke, haze and dust in suspension keep the observer's "Vis.<=5km" and
// offer "Vis.<1km" just above it.
void Panel::smokeLike(const char *extraShown, int visTop)
{
    const bool vis5 = isChecked("Check30");
    clearObscurationQualifiers();
    if (vis5)
        check("Check30");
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

void Panel::setUpBehaviours()
{
    // Precipitation, lightning and thunder.
    behaviour("Option1", [this] {
        clearPrecipitationDistance();
        clearPrecipitationDetails();
        if (isChecked("Option12"))
            clearThunderDirections();
        if (isChecked("Option14")) {
            show("Check12");
            show("Check13");
            show("Frame2");
        }
    });
    behaviour("Option2", [this] {
        show("Frame2");
        show("Frame3");
        clearPrecipitationDetails();
        if (isChecked("Option14")) {
            show("Check12");
            show("Check13");
        }
        clearsCheck11();
    });
    behaviour("Option3", [this] {
        clearPrecipitationDistance();
        show("Frame4");
        select("Option8");
        if (!isChecked("Option13"))
            clearThunderDirections();
        hideAndUncheck("Check12");
        clearsCheck11();
    });
    // The intensity options place "Showers" on their own row.
    behaviour("Option8", [this] { setTop("Check1", 210); });
    behaviour("Option9", [this] { setTop("Check1", 420); });
    behaviour("Option10", [this] { setTop("Check1", 630); });
    behaviour("Option11", [this] {
        check("Check1");
        setTop("Check1", 840);
    });
    behaviour("Option12", [this] {
        hideAndUncheck("Check12");
        hideAndUncheck("Check13");
        if (!isChecked("Option2"))
            clearThunderDirections();
    });
    behaviour("Option13", [this] {
        hideAndUncheck("Check12");
        hideAndUncheck("Check13");
        show("Frame2");
        clearsCheck11();
    });
    // Thunder with precipitation has no direction and no "In the vicinity".
    behaviour("Option14", [this] {
        show("Check12");
        show("Check13");
        if (isChecked("Option3")) {
            clearThunderDirections();
            hideAndUncheck("Check12");
        } else {
            show("Frame2");
            show("Check12");
        }
        clearsCheck11();
    });
    behaviour("Check12", [this] {
        if (isChecked("Check12"))
            uncheck("Check13");
    });
    behaviour("Check13", [this] {
        if (isChecked("Check13"))
            uncheck("Check12");
    });
    for (const char *compass : {"Check14", "Check15", "Check16", "Check17", "Check18", "Check19", "Check20",
                                "Check21"}) {
        behaviour(compass, [this, compass] {
            if (isChecked(compass))
                uncheck("Check22");
        });
    }
    behaviour("Check22", [this] {
        if (!isChecked("Check22"))
            return;
        for (const char *name : {"Check14", "Check15", "Check16", "Check17", "Check18", "Check19", "Check20",
                                 "Check21"})
            uncheck(name);
    });

    // Kinds of precipitation; each ends with the showers rule.
    const auto kind = [this](const char *name, std::function<void()> own) {
        behaviour(name, [this, own = std::move(own)] {
            own();
            showersRule();
        });
    };
    // Losing "Showers" turns violent precipitation into heavy.
    kind("Check1", [this] {
        if (isChecked("Option11") && !isChecked("Check1"))
            select("Option10");
    });
    // "Freezing" exists only with drizzle or rain.
    kind("Check2", [this] {
        if (isChecked("Check2"))
            show("Check10");
        else if (!isChecked("Check3"))
            hide("Check10");
        if (!isChecked("Check3"))
            uncheck("Check10");
    });
    kind("Check3", [this] {
        if (isChecked("Check3")) {
            show("Check10");
            show("Check1");
        } else if (!isChecked("Check2")) {
            hide("Check10");
        }
        if (!isChecked("Check2"))
            uncheck("Check10");
    });
    const auto excludes = [this, kind](const char *name, std::initializer_list<const char *> others) {
        std::vector<const char *> list(others);
        kind(name, [this, name, list] {
            if (!isChecked(name))
                return;
            for (const char *other : list)
                uncheck(other);
        });
    };
    excludes("Check4", {"Check5", "Check50"});
    excludes("Check5", {"Check4", "Check50"});
    excludes("Check50", {"Check4", "Check5"});
    excludes("Check6", {"Check7"});
    excludes("Check7", {"Check6"});
    excludes("Check8", {"Check9"});
    excludes("Check9", {"Check8"});

    // Observation interrupted excludes every phenomenon.
    behaviour("Check11", [this] {
        if (!isChecked("Check11"))
            return;
        select("Option1");
        select("Option12");
        select("Option15");
        select("Option34");
    });

    // Obscuration.
    behaviour("Option15", [this] {
        clearObscurationQualifiers();
        clearStormIntensity();
        clearObscurationDirections();
        clearVisibilityTrend();
    });
    behaviour("Option16", [this] {
        const bool vis5 = isChecked("Check30");
        clearObscurationQualifiers();
        if (vis5)
            check("Check30");
        show("Check30");
        clearStormIntensity();
        clearObscurationDirections();
        clearVisibilityTrend();
        clearsCheck11();
        setTop("Check30", 2310);
    });
    behaviour("Option17", [this] {
        clearObscurationQualifiers();
        show("Check23");
        clearStormIntensity();
        clearObscurationDirections();
        clearVisibilityTrend();
        clearsCheck11();
    });
    behaviour("Option18", [this] {
        clearObscurationQualifiers();
        show("Check26");
        clearStormIntensity();
        show("Frame10");
        clearVisibilityTrend();
        clearsCheck11();
        setTop("Frame10", 1050);
        setTop("Check26", 2730);
    });
    behaviour("Option19", [this] {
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
    behaviour("Option20", [this] {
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
    behaviour("Option21", [this] { smokeLike("Check24", 420); });
    behaviour("Option22", [this] { smokeLike(nullptr, 630); });
    behaviour("Option23", [this] { smokeLike(nullptr, 840); });
    behaviour("Option24", [this] { dustLike(1050, 1050, 1260, 1470); });
    behaviour("Option25", [this] { dustLike(1260, 1260, 1470, 1680); });
    behaviour("Option27", [this] { stormLike(1470, 1680, 2625, 1680); });
    behaviour("Option28", [this] { stormLike(1680, 1945, 2835, 1890); });
    // Drifting snow keeps a checked "Vis.<=5km", hidden.
    behaviour("Option29", [this] {
        const bool vis5 = isChecked("Check30");
        clearObscurationQualifiers();
        if (vis5)
            check("Check30");
        select("Option31");
        clearObscurationDirections();
        clearVisibilityTrend();
        clearsCheck11();
        show("Frame8");
        setTop("Frame8", 1785);
    });
    behaviour("Option30", [this] {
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
    // Blowing dust or sand has an intensity, a visibility and may lie in
    // the vicinity; low drifting has none of these.
    behaviour("Check29", [this] {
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
    behaviour("Check30", [this] {
        if (isChecked("Check51") && !isChecked("Check30"))
            check("Check30");
    });
    behaviour("Check51", [this] {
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
    behaviour("Check49", [this] {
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

    // Other phenomena.
    behaviour("Option34", [this] {
        hideAndUncheck("Check27");
        hideAndUncheck("Check47");
        clearOtherPhenomenonDirections();
    });
    const auto whirlLike = [this] {
        show("Check27");
        uncheck("Check27");
        show("Check47");
        uncheck("Check47");
        clearOtherPhenomenonDirections();
        clearsCheck11();
    };
    behaviour("Option35", whirlLike);
    behaviour("Option36", whirlLike);
    behaviour("Option37", [this] {
        hideAndUncheck("Check27");
        hideAndUncheck("Check47");
        clearOtherPhenomenonDirections();
        clearsCheck11();
    });
    behaviour("Check27", [this] {
        if (!isChecked("Check27"))
            return;
        uncheck("Check47");
        clearOtherPhenomenonDirections();
    });
    behaviour("Check47", [this] {
        if (isChecked("Check47")) {
            uncheck("Check27");
            show("Frame11");
        } else {
            clearOtherPhenomenonDirections();
        }
    });
}

} // namespace kv
