#pragma once

#include "codes/codestables.h"

#include <QStringList>

namespace kv {

// The METAR list: its heading, then one line per slot with the time, the
// w'w' groups and, from column 31, the REw'w' groups, each group followed
// by a blank.
QStringList metarLines(const CodesTables &tables);

// The SYNOP list: its heading, then one line per slot of 24 characters:
// the LST hour and UTC time, ww, W1W2 and 960ww in fixed columns.
QStringList synopLines(const CodesTables &tables);

// The slot a list opens on: the last slot that holds codes or, on today
// (`nowMinute` the minute of the UTC day; -1 on a past day), the current
// half hour where that comes later; the first slot when neither is there.
int metarSlotInView(const MetarTable &metar, int nowMinute);
int synopSlotInView(const SynopTable &synop, int nowMinute);

QString metarLine(const MetarSlot &slot);
QString synopLine(const SynopSlot &slot);

} // namespace kv
