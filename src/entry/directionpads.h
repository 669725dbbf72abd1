#pragma once

#include <array>

namespace kv {

// The compass captions of a pad's eight boxes, in the order the record keeps
// them (NE, E, SE, S, SW, W, NW, N).
inline constexpr std::array<const char *, 8> kCompassCaptions = {"NE", "E", "SE", "S", "SW", "W", "NW", "N"};

// A direction pad of the entry panel: its frame, its eight compass boxes in
// the order of kCompassCaptions, and its "OH" box if it has one.
struct DirectionPad {
    const char *frame;
    std::array<const char *, 8> compass;
    const char *overhead = nullptr;
};

// Adjacent precipitation, lightning and thunder.
inline constexpr DirectionPad kThunderPad = {
    "Frame2", {"Check14", "Check15", "Check16", "Check17", "Check18", "Check19", "Check20", "Check21"}, "Check22"};
inline constexpr DirectionPad kObscurationPad = {
    "Frame10", {"Check31", "Check32", "Check33", "Check34", "Check35", "Check36", "Check37", "Check38"}};
inline constexpr DirectionPad kOtherPhenomenonPad = {
    "Frame11", {"Check39", "Check40", "Check41", "Check42", "Check43", "Check44", "Check45", "Check46"}};

inline constexpr std::array<const DirectionPad *, 3> kDirectionPads = {&kThunderPad, &kObscurationPad,
                                                                      &kOtherPhenomenonPad};

} // namespace kv
