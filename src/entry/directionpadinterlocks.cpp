// The interlocks of the direction pads.

#include "entry/panel.h"

namespace kv {

// "OH" (overhead) excludes the compass points of the pad of adjacent
// precipitation, lightning and thunder. The other two pads have no
// behaviour of their own.
void Panel::setUpDirectionPadBehaviours()
{
    for (std::size_t point = 0; point < kThunderPad.compass.size(); ++point) {
        const char *box = kThunderPad.compass[point];
        behaviour(box, kCompassCaptions[point], [this, box] {
            if (isChecked(box))
                uncheck(kThunderPad.overhead);
        });
    }
    behaviour(kThunderPad.overhead, "OH", [this] {
        if (!isChecked(kThunderPad.overhead))
            return;
        for (const char *box : kThunderPad.compass)
            uncheck(box);
    });
}

} // namespace kv
