#pragma once

#include "store/daylog.h"

namespace kv {

// What "Record" does with the panel state at the selected row and minute.
struct RecordPlan {
    enum Case {
        NothingToRecord, // the carried-over row, unchanged
        InsertFirst,     // the carried-over row changed: a new first record
        ChangeCodes,     // the selected record's codes, at its own minute
        MoveTime,        // the selected record unchanged, moved to a new minute
        InsertBefore,    // a new record before the selected one
        InsertAfter,     // a new record after the selected one
    };
    Case which = NothingToRecord;
    bool ask = false;  // the modification question comes first
    int editIndex = 0; // the row a new record is inserted as (InsertFirst, InsertBefore, InsertAfter)
};

RecordPlan planRecord(const DayLog &log, int selIndex, int minute, const PanelState &panel, bool today);

// Applies a plan (other than NothingToRecord) to a copy of the day's log.
DayLog applyRecord(DayLog log, const RecordPlan &plan, int selIndex, int minute, const PanelState &panel);

} // namespace kv
