#pragma once

// A varied busy day, as a real one is: nearly every record a weather state
// of its own, where bench/busyday.h goes round a dozen.

#include "record/coderow.h"

#include <vector>

namespace kv::bench {

// `records` complete weather states drawn at random from what the entry
// panel lets the observer choose (random clicks through its own interlocks
// until it asks for nothing more), no two neighbours equal, spread evenly
// over the minutes before `endMinute`. The same seed gives the same day.
std::vector<CodeRow> variedDay(int records, unsigned seed, int endMinute);

} // namespace kv::bench
