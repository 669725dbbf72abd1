#pragma once

#include <QString>
#include <array>

namespace kv {

// Eight compass flags in the fixed order NE, E, SE, S, SW, W, NW, N.
using DirectionFlags = std::array<int, 8>;

// The short direction text of a set of compass flags: "NE-SE,W",
// "NW-NE", "all directions"; empty when no flag is set.
QString direction(const DirectionFlags &flags);

} // namespace kv
