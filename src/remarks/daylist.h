#pragma once

#include "log/daylog.h"
#include "log/stationtime.h"

#include <QString>
#include <QStringList>

namespace kv {

// The time text of a row of the day list: "PREV " for the carried-over
// row 0, the record's "hh:mm" otherwise.
QString timeText(const DayLog &log, int r);

// One line of the entry window's day list: time text, a blank, the remark.
QString dayListLine(const DayLog &log, int r);

// The whole day list, rows 0..count().
QStringList dayList(const DayLog &log);

} // namespace kv
