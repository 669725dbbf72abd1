#pragma once

#include "entry/controlnames.h"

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
    controls::kThunderDirectionFrame,
    {controls::kThunderNE, controls::kThunderE, controls::kThunderSE, controls::kThunderS, controls::kThunderSW,
     controls::kThunderW, controls::kThunderNW, controls::kThunderN},
    controls::kOverhead};
inline constexpr DirectionPad kObscurationPad = {
    controls::kObscurationDirectionFrame,
    {controls::kObscurationNE, controls::kObscurationE, controls::kObscurationSE, controls::kObscurationS,
     controls::kObscurationSW, controls::kObscurationW, controls::kObscurationNW, controls::kObscurationN}};
inline constexpr DirectionPad kOtherPhenomenonPad = {
    controls::kOtherDirectionFrame,
    {controls::kOtherNE, controls::kOtherE, controls::kOtherSE, controls::kOtherS, controls::kOtherSW,
     controls::kOtherW, controls::kOtherNW, controls::kOtherN}};

inline constexpr std::array<const DirectionPad *, 3> kDirectionPads = {&kThunderPad, &kObscurationPad,
                                                                       &kOtherPhenomenonPad};

} // namespace kv
