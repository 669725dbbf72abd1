// The interlocks of the other phenomena and their qualifiers.

#include "entry/panel.h"

namespace kv {

// A whirl or a funnel cloud may be well developed or in the vicinity.
void Panel::whirlLike()
{
    show("Check27");
    uncheck("Check27");
    show("Check47");
    uncheck("Check47");
    clearOtherPhenomenonDirections();
    clearsCheck11();
}

void Panel::setUpOtherPhenomenonBehaviours()
{
    behaviour("Option34", "Nil", [this] {
        hideAndUncheck("Check27");
        hideAndUncheck("Check47");
        clearOtherPhenomenonDirections();
    });
    behaviour("Option35", "Dust/sand wirl", [this] { whirlLike(); });
    behaviour("Option36", "Funnel cloud", [this] { whirlLike(); });
    behaviour("Option37", "Squall", [this] {
        hideAndUncheck("Check27");
        hideAndUncheck("Check47");
        clearOtherPhenomenonDirections();
        clearsCheck11();
    });
    // Only a phenomenon in the vicinity has directions.
    behaviour("Check27", "Well developed", [this] {
        if (!isChecked("Check27"))
            return;
        uncheck("Check47");
        clearOtherPhenomenonDirections();
    });
    behaviour("Check47", "In the vicinity", [this] {
        if (isChecked("Check47")) {
            uncheck("Check27");
            show("Frame11");
        } else {
            clearOtherPhenomenonDirections();
        }
    });
}

} // namespace kv
