#pragma once

#include "lines/packedlines.h"
#include "store/daylog.h"
#include "record/stationtime.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace kv {

// The time text of a row of the day list: "PREV " for the carried-over
// row 0, the record's "hh:mm" otherwise.
QString timeText(const DayLog &log, int r);

// One line of the entry window's day list: time text, a blank, the remark.
QString dayListLine(const DayLog &log, int r);

// The whole day list, rows 0..count(), packed as the window keeps it.
PackedLines dayList(const DayLog &log);
// The same lines, a string apiece: for reports and lists that take strings.
QStringList dayListAsStrings(const DayLog &log);

// The whole day list, packed, with for each line where its remark begins
// (in the line's bytes) and the first line that ends in the same remark
// (itself for the first): a busy day comes back to a dozen remarks
// thousands of times, and what the window works out for a remark (its
// width) it works out once.
struct DayListLines {
    PackedLines lines;
    std::vector<int> sameRemarkAs;
    std::vector<int> remarkAt;
};
DayListLines dayListLines(const DayLog &log);

// The day list of `log` after a reload, when the list before it showed
// `before` as `beforeLines` (its dayList): the rows that stand unchanged at
// the start and at the end keep their lines, and only the rows between are
// described again. The lines are those dayList(log) gives, provided
// `beforeLines` is dayList(before); lines of another count than `before`
// has rows are not taken, and everything is made afresh.
PackedLines dayListAfter(const DayLog &log, const DayLog &before, const PackedLines &beforeLines);

} // namespace kv
