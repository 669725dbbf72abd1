// The interlocks of lightning and thunder and their qualifiers.

#include "entry/panel.h"

namespace kv {

void Panel::setUpThunderBehaviours()
{
    behaviour("Option12", "Nil", [this] {
        hideAndUncheck("Check12");
        hideAndUncheck("Check13");
        // The pad stays while it belongs to adjacent precipitation.
        if (!isChecked("Option2"))
            clearThunderDirections();
    });
    behaviour("Option13", "Lightning", [this] {
        hideAndUncheck("Check12");
        hideAndUncheck("Check13");
        show("Frame2");
        clearsCheck11();
    });
    // Thunder with precipitation has no direction and no "In the vicinity".
    behaviour("Option14", "Thunder", [this] {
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
    // A thunderstorm in the vicinity is not a heavy one, and the other way round.
    behaviour("Check12", "In the vicinity", [this] {
        if (isChecked("Check12"))
            uncheck("Check13");
    });
    behaviour("Check13", "Heavy", [this] {
        if (isChecked("Check13"))
            uncheck("Check12");
    });
}

} // namespace kv
