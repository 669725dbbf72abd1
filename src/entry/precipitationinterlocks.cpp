// The interlocks of precipitation: the choice between none, adjacent
// precipitation and precipitation, its intensity and its kinds.

#include "entry/panel.h"

namespace kv {

void Panel::setUpPrecipitationBehaviours()
{
    behaviour("Option1", "Nil", [this] {
        clearPrecipitationDistance();
        clearPrecipitationDetails();
        if (isChecked("Option12"))
            clearThunderDirections();
        // Thunder without precipitation has its qualifiers and directions.
        if (isChecked("Option14")) {
            show("Check12");
            show("Check13");
            show("Frame2");
        }
    });
    behaviour("Option2", "Adjacent precipitation", [this] {
        show("Frame2");
        show("Frame3");
        clearPrecipitationDetails();
        if (isChecked("Option14")) {
            show("Check12");
            show("Check13");
        }
        clearsCheck11();
    });
    behaviour("Option3", "Precipitation", [this] {
        clearPrecipitationDistance();
        show("Frame4");
        select("Option8");
        if (!isChecked("Option13"))
            clearThunderDirections();
        hideAndUncheck("Check12");
        clearsCheck11();
    });
    // The intensity options place "Showers" on their own row.
    behaviour("Option8", "Slight", [this] { setTop("Check1", 210); });
    behaviour("Option9", "Moderate", [this] { setTop("Check1", 420); });
    behaviour("Option10", "Heavy", [this] { setTop("Check1", 630); });
    behaviour("Option11", "Violent", [this] {
        check("Check1");
        setTop("Check1", 840);
    });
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

void Panel::setUpPrecipitationKindBehaviours()
{
    // Every kind's behaviour ends with the showers rule.
    const auto kind = [this](const char *name, const char *caption, std::function<void()> own) {
        behaviour(name, caption, [this, own = std::move(own)] {
            own();
            showersRule();
        });
    };
    // Losing "Showers" turns violent precipitation into heavy.
    kind("Check1", "Showers", [this] {
        if (isChecked("Option11") && !isChecked("Check1"))
            select("Option10");
    });
    // "Freezing" exists only with drizzle or rain.
    kind("Check2", "Drizzle", [this] {
        if (isChecked("Check2"))
            show("Check10");
        else if (!isChecked("Check3"))
            hide("Check10");
        if (!isChecked("Check3"))
            uncheck("Check10");
    });
    kind("Check3", "Rain", [this] {
        if (isChecked("Check3")) {
            show("Check10");
            show("Check1");
        } else if (!isChecked("Check2")) {
            hide("Check10");
        }
        if (!isChecked("Check2"))
            uncheck("Check10");
    });
    // A kind that excludes others unchecks them when it is checked.
    const auto excludes = [this, kind](const char *name, const char *caption,
                                       std::initializer_list<const char *> others) {
        std::vector<const char *> list(others);
        kind(name, caption, [this, name, list] {
            if (!isChecked(name))
                return;
            for (const char *other : list)
                uncheck(other);
        });
    };
    excludes("Check4", "Snow flakes", {"Check5", "Check50"});
    excludes("Check5", "Snow grains", {"Check4", "Check50"});
    excludes("Check50", "Snow crystals", {"Check4", "Check5"});
    excludes("Check6", "Ice crystals", {"Check7"});
    excludes("Check7", "Ice pellets", {"Check6"});
    excludes("Check8", "Hail", {"Check9"});
    excludes("Check9", "Small hail", {"Check8"});
}

} // namespace kv
