#include "record/stationtime.h"

namespace kv {

QString hhmm(int minuteOfDay)
{
    // The minutes of a day and beyond up to 99:59, as a busy day's list
    // writes thousands of them, digit by digit.
    if (minuteOfDay >= 0 && minuteOfDay < 100 * 60) {
        const int hour = minuteOfDay / 60;
        const int minute = minuteOfDay % 60;
        const QChar text[] = {QChar(u'0' + hour / 10), QChar(u'0' + hour % 10), QChar(u':'), QChar(u'0' + minute / 10),
                              QChar(u'0' + minute % 10)};
        return QString(text, 5);
    }
    // A minute before the day has its sign before its two digits: -1 is
    // 00:-01, as the reference lists give it.
    const int minute = minuteOfDay % 60;
    return QStringLiteral("%1:%2%3")
        .arg(minuteOfDay / 60, 2, 10, QLatin1Char('0'))
        .arg(minute < 0 ? QStringLiteral("-") : QString())
        .arg(minute < 0 ? -minute : minute, 2, 10, QLatin1Char('0'));
}

} // namespace kv
