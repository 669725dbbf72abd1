/*
 * Reads the computer's time afresh at each call, in UTC.
 */
#include "record/clock.h"

namespace kv {

QDateTime SystemClock::nowUtc() const
{
    return QDateTime::currentDateTimeUtc();
}

} // namespace kv
