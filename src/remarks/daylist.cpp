#include "remarks/daylist.h"

#include "remarks/remark.h"

namespace kv {

QString timeText(const DayLog &log, int r)
{
    return r == 0 ? QStringLiteral("PREV ") : hhmm(log.row(r).minute());
}

QString dayListLine(const DayLog &log, int r)
{
    return timeText(log, r) + QLatin1Char(' ') + remarkOf(log.row(r));
}

QStringList dayList(const DayLog &log)
{
    QStringList lines;
    lines.reserve(log.count() + 1);
    for (int r = 0; r <= log.count(); ++r)
        lines << dayListLine(log, r);
    return lines;
}

} // namespace kv
