/*
 * Works out which slots a day's lists hold and formats the time text of their lines. The result of
 * slotSpan is meant as the span of slotMinutes, whose minutes the two text functions then take.
 */
#include "codes/slottimes.h"

#include "record/coderow.h"
#include "record/stationtime.h"

namespace kv {

int slotSpan(const QDate &date, const Clock &clock)
{
    const QDateTime now = clock.nowUtc().toUTC();
    if (now.date() != date)
        return kMinutesPerDay;
    // At 10:05 UTC this gives 635, which slotMinutes turns into 22 half-hour slots, the last at
    // 630 (10:30). From 23:30 on the last slot is 1440.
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

namespace {

void appendTwoDigits(QString &text, int value)
{
    text += QLatin1Char(static_cast<char>('0' + value / 10));
    text += QLatin1Char(static_cast<char>('0' + value % 10));
}

} // namespace

QString metarTimeText(int slotMinute)
{
    return hhmm(slotMinute) + QLatin1Char(' ');
}

QString synopTimeText(int slotMinute)
{
    QString text;
    text.reserve(11);
    if (slotMinute % 60 == 0) {
        // Slot 1440 starts from hour 24, so even a zero offset needs the wrap to 00.
        int hour = slotMinute / 60 + LstOffset;
        if (hour > 23)
            hour -= 24;
        if (hour < 0)
            hour += 24;
        appendTwoDigits(text, hour);
        text += QLatin1String("  ");
    } else {
        text += QLatin1String("    ");
    }
    text += hhmm(slotMinute);
    text += QLatin1String("  ");
    return text;
}

} // namespace kv
