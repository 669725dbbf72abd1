#include "store/timelimits.h"

#include <algorithm>

namespace kv {

TimeLimits limitTimeToNeighbours(const DayLog &log, int selIndex, int nowMinute)
{
    const auto minute = [&log](int r) { return int(log.row(r).minute()); };
    const int count = log.count();
    TimeLimits limits;
    limits.minimum = selIndex >= 2 ? minute(selIndex - 1) + 1 : 0;
    if (selIndex == count)
        limits.maximum = nowMinute >= 0 ? nowMinute : kMinutesPerDay - 1;
    else
        limits.maximum = minute(selIndex + 1) - 1;
    // A first record at 00:00 leaves the carried-over row no minute of its own.
    if (minute(1) == 0 && selIndex == 0 && count > 0)
        limits.maximum = 0;
    limits.value = selIndex != 0 ? minute(selIndex) : 0;
    // Records that share a minute with a neighbour (two at 00:00), or a
    // record later than the clock, leave no room between the neighbours;
    // the row's own minute stays selectable so the panel shows its time.
    limits.minimum = std::min(limits.minimum, limits.value);
    limits.maximum = std::max(limits.maximum, limits.value);
    return limits;
}

} // namespace kv
