#pragma once

#include "log/daylog.h"

namespace kv {

// What "Record" does with the panel state at the selected row and minute.
struct RecordPlan {
    enum Case { A, B, C, D, E, F };
    Case which = A;
    bool ask = false;    // the modification question comes first
    int editIndex = 0;   // the row a new record is inserted as (B, E, F)
};

RecordPlan planRecord(const DayLog &log, int selIndex, int minute, const PanelState &panel, bool today);

// Applies a plan (other than A) to a copy of the day's log.
DayLog applyRecord(DayLog log, const RecordPlan &plan, int selIndex, int minute, const PanelState &panel);

} // namespace kv
