#pragma once

#include "codes/minuteindex.h"

#include <vector>

namespace kv {

// Every ww figure that the weather of a SYNOP slot supports, in ascending
// order: `state` is the record in force at the slot time, `hour` the records
// of the hour before it (the SYNOP hour window). The list has no fixed room:
// a slot that supports eleven figures or more keeps them all.
std::vector<int> wwCandidates(const WindowRow &state, const RecentRows &hour);

} // namespace kv
