#pragma once

#include "record/clock.h"

#include <QDate>
#include <QString>
#include <vector>

namespace kv {

// Both lists have one slot every half hour from 00:00.
inline constexpr int kMetarInterval = 30;
inline constexpr int kMetarOffset = 0;
inline constexpr int kSynopInterval = 30;
inline constexpr int kSynopOffset = 0;

// The minutes of the day the slots cover: the whole day (1440) for a past
// date; for today, up to half an hour after the clock's time, so the list
// ends at the next half-hour mark.
int slotSpan(const QDate &date, const Clock &clock);

// The slot minutes offset, offset + interval, ... up to the span.
std::vector<int> slotMinutes(int span, int interval, int offset);

// "06:30 ": the UTC time of a METAR slot and a blank; 1440 reads "24:00 ".
QString metarTimeText(int slotMinute);

// The 11 characters before a SYNOP slot's groups: on the hour the local
// hour and two blanks ("08  "), else four blanks; then the UTC time and two
// blanks ("06:00  ").
QString synopTimeText(int slotMinute);

} // namespace kv
