/*
 * Splits a press of Record into a decision and its execution. planRecord compares the panel's
 * codes and the chosen minute with the selected row and picks one case; applyRecord carries that
 * case out on its own copy of the log and returns the copy. The plan holds no codes or minute, so
 * both calls need the same row, minute and panel.
 */
#include "entry/recordcase.h"

namespace kv {

RecordPlan planRecord(const DayLog &log, int s, int t, const PanelState &panel, bool today)
{
    const CodeRow &row = log.row(s);
    const bool changed = !row.sameCodes(panel);
    RecordPlan plan;
    if (s == 0 && !changed) {
        plan.which = RecordPlan::NothingToRecord;
    } else if (s == 0) {
        plan = {RecordPlan::InsertFirst, true, 1};
    } else if (row.minute() == t) {
        plan = {RecordPlan::ChangeCodes, true, 0};
    } else if (!changed) {
        plan = {RecordPlan::MoveTime, true, 0};
    } else if (row.minute() > t) {
        // With the row at minute 600, a record for 590 is inserted at s, ahead of the row; one for
        // 610 goes in at s + 1.
        plan = {RecordPlan::InsertBefore, true, s};
    } else {
        // Appending after today's newest record is the observer's everyday
        // step and needs no question.
        plan = {RecordPlan::InsertAfter, s < log.count() || !today, s + 1};
    }
    return plan;
}

DayLog applyRecord(DayLog log, const RecordPlan &plan, int s, int t, const PanelState &panel)
{
    switch (plan.which) {
    case RecordPlan::NothingToRecord:
        break;
    case RecordPlan::ChangeCodes:
        log.row(s).copyCodesFrom(panel);
        break;
    case RecordPlan::MoveTime:
        log.row(s).setMinute(t);
        break;
    case RecordPlan::InsertFirst:
    case RecordPlan::InsertBefore:
    case RecordPlan::InsertAfter: {
        CodeRow record;
        record.copyCodesFrom(panel);
        record.setMinute(t);
        log.insert(plan.editIndex, record);
        break;
    }
    }
    return log;
}

} // namespace kv
