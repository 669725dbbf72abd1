#pragma once

#include <QString>

namespace kv {

// Local standard time of the station: UTC + 2 hours, all year round
// (no daylight saving). The local day of a UTC date therefore begins at
// 22:00 UTC of the day before.
inline constexpr int LstOffset = 2;

// "hh:mm" of a minute of the day (0..1440; 1440 reads "24:00"). A minute
// outside the day reads as it stands, the minute in two digits after its
// sign: -1 is "00:-01", 1441 "24:01".
QString hhmm(int minuteOfDay);

} // namespace kv
