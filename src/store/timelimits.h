#pragma once

#include "store/daylog.h"

namespace kv {

// The minutes the selected row may be placed at, and its own minute.
struct TimeLimits {
    int minimum = 0;
    int maximum = 0;
    int value = 0;
};

// A record may only be placed strictly between the minutes of its
// neighbours, and not later than the present minute after today's last
// record. `nowMinute` is the current minute of the day when the selected
// date is today, or -1 for an earlier date.
TimeLimits limitTimeToNeighbours(const DayLog &log, int selIndex, int nowMinute);

} // namespace kv
