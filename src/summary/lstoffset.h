#pragma once

namespace kv {

// Local standard time of the station: UTC + 2 hours, all year round
// (no daylight saving). The local day of a UTC date therefore begins at
// 22:00 UTC of the day before.
inline constexpr int LstOffset = 2;

} // namespace kv
