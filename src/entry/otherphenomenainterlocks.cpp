// The interlocks of the other phenomena and their qualifiers.

#include "entry/panel.h"

namespace kv {

using namespace controls;

// A whirl or a funnel cloud may be well developed or in the vicinity.
void Panel::whirlLike()
{
    show(kWellDeveloped);
    uncheck(kWellDeveloped);
    show(kOtherInTheVicinity);
    uncheck(kOtherInTheVicinity);
    clearOtherPhenomenonDirections();
    clearObservationInterrupted();
}

void Panel::setUpOtherPhenomenonBehaviours()
{
    behaviour(kOtherNil, "Nil", [this] {
        hideAndUncheck(kWellDeveloped);
        hideAndUncheck(kOtherInTheVicinity);
        clearOtherPhenomenonDirections();
    });
    behaviour(kDustWhirl, "Dust/sand wirl", [this] { whirlLike(); });
    behaviour(kFunnelCloud, "Funnel cloud", [this] { whirlLike(); });
    behaviour(kSquall, "Squall", [this] {
        hideAndUncheck(kWellDeveloped);
        hideAndUncheck(kOtherInTheVicinity);
        clearOtherPhenomenonDirections();
        clearObservationInterrupted();
    });
    // Only a phenomenon in the vicinity has directions.
    behaviour(kWellDeveloped, "Well developed", [this] {
        if (!isChecked(kWellDeveloped))
            return;
        uncheck(kOtherInTheVicinity);
        clearOtherPhenomenonDirections();
    });
    behaviour(kOtherInTheVicinity, "In the vicinity", [this] {
        if (isChecked(kOtherInTheVicinity)) {
            uncheck(kWellDeveloped);
            show(kOtherDirectionFrame);
        } else {
            clearOtherPhenomenonDirections();
        }
    });
}

} // namespace kv
