#include "remarks/direction.h"

#include "remarks/remarktext.h"

#include <string_view>

namespace kv {

void appendDirection(const DirectionFlags &flags, RemarkText &text)
{
    static constexpr std::string_view kNames[8] = {"NE", "E", "SE", "S", "SW", "W", "NW", "N"};
    // Indices 1..8 as the observer counts them, wrapping clockwise.
    auto value = [&](int i) { return flags[static_cast<std::size_t>(i - 1)]; };
    auto at = [&](int i) { return value(i) == 1; };
    auto prevOf = [](int i) { return i == 1 ? 8 : i - 1; };
    auto nextOf = [](int i) { return i == 8 ? 1 : i + 1; };

    bool all = true;
    for (int i = 1; i <= 8; ++i)
        all = all && at(i);
    if (all) {
        text.append("all directions");
        return;
    }

    // Start at the first direction of the run holding N, so a run across N
    // (NW, N, NE) is not split.
    int start = 1;
    if (at(8)) {
        for (int i = 8; i >= 2; --i) {
            if (value(i - 1) == 0 && at(i)) {
                start = i;
                break;
            }
        }
    }

    bool written = false;
    int i = start;
    for (int visited = 0; visited < 8; ++visited, i = nextOf(i)) {
        if (!at(i))
            continue;
        const bool prevSet = at(prevOf(i));
        const bool nextSet = at(nextOf(i));
        if (prevSet && nextSet)
            continue; // inside a run
        if (written && value(prevOf(i)) == 0)
            text.append(',');
        text.append(kNames[i - 1]);
        written = true;
        if (nextSet)
            text.append('-');
    }
}

QString direction(const DirectionFlags &flags)
{
    RemarkText text;
    appendDirection(flags, text);
    return text.toString();
}

} // namespace kv
