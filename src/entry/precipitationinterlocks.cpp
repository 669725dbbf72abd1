// The interlocks of precipitation: the choice between none, adjacent
// precipitation and precipitation, its intensity and its kinds.

#include "entry/interlockplaces.h"
#include "entry/panel.h"

namespace kv {

using namespace controls;

void Panel::setUpPrecipitationBehaviours()
{
    behaviour(kPrecipitationNil, "Nil", [this] {
        clearPrecipitationDistance();
        clearPrecipitationDetails();
        if (isChecked(kThunderNil))
            clearThunderDirections();
        // Thunder without precipitation has its qualifiers and directions.
        if (isChecked(kThunder)) {
            show(kThunderInTheVicinity);
            show(kHeavyThunder);
            show(kThunderDirectionFrame);
        }
    });
    behaviour(kAdjacentPrecipitation, "Adjacent precipitation", [this] {
        show(kThunderDirectionFrame);
        show(kDistanceFrame);
        clearPrecipitationDetails();
        if (isChecked(kThunder)) {
            show(kThunderInTheVicinity);
            show(kHeavyThunder);
        }
        clearObservationInterrupted();
    });
    behaviour(kPrecipitation, "Precipitation", [this] {
        clearPrecipitationDistance();
        show(kPrecipitationDetailFrame);
        select(kSlight);
        if (!isChecked(kLightning))
            clearThunderDirections();
        hideAndUncheck(kThunderInTheVicinity);
        clearObservationInterrupted();
    });
    // The intensity options place "Showers" on their own row.
    behaviour(kSlight, "Slight", [this] { setTop(kShowers, kShowersRows.slight); });
    behaviour(kModerate, "Moderate", [this] { setTop(kShowers, kShowersRows.moderate); });
    behaviour(kHeavy, "Heavy", [this] { setTop(kShowers, kShowersRows.heavy); });
    behaviour(kViolent, "Violent", [this] {
        check(kShowers);
        setTop(kShowers, kShowersRows.violent);
    });
}

// Showers never go with drizzle, snow grains or ice crystals alone.
void Panel::showersRule()
{
    const bool showerless = isChecked(kDrizzle) || isChecked(kSnowGrains) || isChecked(kIceCrystals);
    const bool showery = isChecked(kRain) || isChecked(kSnowFlakes) || isChecked(kSnowCrystals) ||
                         isChecked(kIcePellets) || isChecked(kHail) || isChecked(kSmallHail);
    if (showerless && !showery)
        uncheck(kShowers);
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
    kind(kShowers, "Showers", [this] {
        if (isChecked(kViolent) && !isChecked(kShowers))
            select(kHeavy);
    });
    // "Freezing" exists only with drizzle or rain.
    kind(kDrizzle, "Drizzle", [this] {
        if (isChecked(kDrizzle))
            show(kFreezing);
        else if (!isChecked(kRain))
            hide(kFreezing);
        if (!isChecked(kRain))
            uncheck(kFreezing);
    });
    kind(kRain, "Rain", [this] {
        if (isChecked(kRain)) {
            show(kFreezing);
            show(kShowers);
        } else if (!isChecked(kDrizzle)) {
            hide(kFreezing);
        }
        if (!isChecked(kDrizzle))
            uncheck(kFreezing);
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
    excludes(kSnowFlakes, "Snow flakes", {kSnowGrains, kSnowCrystals});
    excludes(kSnowGrains, "Snow grains", {kSnowFlakes, kSnowCrystals});
    excludes(kSnowCrystals, "Snow crystals", {kSnowFlakes, kSnowGrains});
    excludes(kIceCrystals, "Ice crystals", {kIcePellets});
    excludes(kIcePellets, "Ice pellets", {kIceCrystals});
    excludes(kHail, "Hail", {kSmallHail});
    excludes(kSmallHail, "Small hail", {kHail});
}

} // namespace kv
