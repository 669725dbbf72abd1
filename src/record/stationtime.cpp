#include "record/stationtime.h"

namespace kv {

QString hhmm(int minuteOfDay)
{
    // A minute before the day has its sign before its two digits: -1 is
    // 00:-01, as the reference lists give it.
    const int minute = minuteOfDay % 60;
    return QStringLiteral("%1:%2%3")
        .arg(minuteOfDay / 60, 2, 10, QLatin1Char('0'))
        .arg(minute < 0 ? QStringLiteral("-") : QString())
        .arg(minute < 0 ? -minute : minute, 2, 10, QLatin1Char('0'));
}

} // namespace kv
