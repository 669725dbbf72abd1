// The interlocks of lightning and thunder and their qualifiers.

#include "entry/panel.h"

namespace kv {

using namespace controls;

void Panel::setUpThunderBehaviours()
{
    behaviour(kThunderNil, "Nil", [this] {
        hideAndUncheck(kThunderInTheVicinity);
        hideAndUncheck(kHeavyThunder);
        // The pad stays while it belongs to adjacent precipitation.
        if (!isChecked(kAdjacentPrecipitation))
            clearThunderDirections();
    });
    behaviour(kLightning, "Lightning", [this] {
        hideAndUncheck(kThunderInTheVicinity);
        hideAndUncheck(kHeavyThunder);
        show(kThunderDirectionFrame);
        clearObservationInterrupted();
    });
    // Thunder with precipitation has no direction and no "In the vicinity".
    behaviour(kThunder, "Thunder", [this] {
        show(kThunderInTheVicinity);
        show(kHeavyThunder);
        if (isChecked(kPrecipitation)) {
            clearThunderDirections();
            hideAndUncheck(kThunderInTheVicinity);
        } else {
            show(kThunderDirectionFrame);
            show(kThunderInTheVicinity);
        }
        clearObservationInterrupted();
    });
    // A thunderstorm in the vicinity is not a heavy one, and the other way round.
    behaviour(kThunderInTheVicinity, "In the vicinity", [this] {
        if (isChecked(kThunderInTheVicinity))
            uncheck(kHeavyThunder);
    });
    behaviour(kHeavyThunder, "Heavy", [this] {
        if (isChecked(kHeavyThunder))
            uncheck(kThunderInTheVicinity);
    });
}

} // namespace kv
