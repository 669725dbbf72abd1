#include "entry/timelimits.h"

#include <algorithm>

namespace kv {

TimeLimits limitTimeToNeighbours(const DayLog &log, int s, int nowMinute)
{
    const auto minute = [&log](int r) { return int(log.row(r).minute()); };
    const int count = log.count();
    TimeLimits limits;
    limits.minimum = s >= 2 ? minute(s - 1) + 1 : 0;
    if (s == count)
        limits.maximum = nowMinute >= 0 ? nowMinute : kMinutesPerDay - 1;
    else
        limits.maximum = minute(s + 1) - 1;
    // A first record at 00:00 leaves the carried-over row no minute of its own.
    if (minute(1) == 0 && s == 0 && count > 0)
        limits.maximum = 0;
    limits.value = s != 0 ? minute(s) : 0;
    // Records that share a minute with a neighbour (two at 00:00), or a
    // record later than the clock, leave no room between the neighbours;
    // the row's own minute stays selectable so the panel shows its time.
    limits.minimum = std::min(limits.minimum, limits.value);
    limits.maximum = std::max(limits.maximum, limits.value);
    return limits;
}

} // namespace kv
