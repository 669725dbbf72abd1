#pragma once

#include "log/daylog.h"

#include <QString>
#include <QStringList>

namespace kv {

// "hh:mm" of a minute of the day (0..1440; 1440 reads "24:00").
QString hhmm(int minuteOfDay);

// The time text of a row of the day list: "PREV " for the carried-over
// row 0, the record's "hh:mm" otherwise.
QString timeText(const DayLog &log, int r);

// One line of the entry window's day list: time text, a blank, the remark.
QString dayListLine(const DayLog &log, int r);

// The whole day list, rows 0..count().
QStringList dayList(const DayLog &log);

} // namespace kv
