#pragma once

#include <QString>
#include <array>

namespace kv {

class RemarkText;

// Eight compass flags in the fixed order NE, E, SE, S, SW, W, NW, N.
using DirectionFlags = std::array<int, 8>;

// The short direction text of a set of compass flags: "NE-SE,W",
// "NW-NE", "all directions"; empty when no flag is set.
QString direction(const DirectionFlags &flags);

// The same text, written at the end of a remark being built.
void appendDirection(const DirectionFlags &flags, RemarkText &text);

} // namespace kv
