#include "codes/slottimes.h"

#include "remarks/daylist.h"

namespace kv {

int slotSpan(const QDate &date, const Clock &clock)
{
    const QDateTime now = clock.nowUtc().toUTC();
    if (now.date() != date)
        return kMinutesPerDay;
    return 60 * now.time().hour() + now.time().minute() + 30;
}

std::vector<int> slotMinutes(int span, int interval, int offset)
{
    std::vector<int> minutes;
    const int count = span / interval + 1;
    minutes.reserve(static_cast<std::size_t>(count));
    for (int row = 1; row <= count; ++row)
        minutes.push_back(offset + interval * (row - 1));
    return minutes;
}

QString metarTimeText(int slotMinute)
{
    return hhmm(slotMinute) + QLatin1Char(' ');
}

QString synopTimeText(int slotMinute)
{
    QString text;
    if (slotMinute % 60 == 0) {
        int hour = slotMinute / 60 + kLstOffsetHours;
        if (hour > 23)
            hour -= 24;
        if (hour < 0)
            hour += 24;
        text = QStringLiteral("%1  ").arg(hour, 2, 10, QLatin1Char('0'));
    } else {
        text = QStringLiteral("    ");
    }
    return text + hhmm(slotMinute) + QStringLiteral("  ");
}

} // namespace kv
