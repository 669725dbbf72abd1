/*
 * Turns the selected row, minute and panel codes into a plan, then carries it out on a copy of the
 * log. Planning changes nothing, so a question can come in between; both steps need the same
 * arguments.
 */
#include "store/recordcase.h"

namespace kv {

RecordPlan planRecord(const DayLog &log, int selIndex, int minute, const PanelState &panel, bool today)
{
    const CodeRow &row = log.row(selIndex);
    const bool changed = !row.sameCodes(panel);
    RecordPlan plan;
    if (selIndex == 0 && !changed) {
        plan.which = RecordPlan::NothingToRecord;
    } else if (selIndex == 0) {
        plan = {RecordPlan::InsertFirst, true, 1};
    } else if (row.minute() == minute) {
        // Tested before the codes are compared, so an unchanged record at its own minute also
        // lands here.
        plan = {RecordPlan::ChangeCodes, true, 0};
    } else if (!changed) {
        plan = {RecordPlan::MoveTime, true, 0};
    } else if (row.minute() > minute) {
        plan = {RecordPlan::InsertBefore, true, selIndex};
    } else {
        // Appending after today's newest record is the observer's everyday
        // step and needs no question.
        plan = {RecordPlan::InsertAfter, selIndex < log.count() || !today, selIndex + 1};
    }
    return plan;
}

DayLog applyRecord(DayLog log, const RecordPlan &plan, int selIndex, int minute, const PanelState &panel)
{
    switch (plan.which) {
    case RecordPlan::NothingToRecord:
        break;
    case RecordPlan::ChangeCodes:
        log.row(selIndex).copyCodesFrom(panel);
        break;
    case RecordPlan::MoveTime:
        // The row is not re-sorted, so the minute must already lie between its neighbours'.
        log.row(selIndex).setMinute(minute);
        break;
    case RecordPlan::InsertFirst:
    case RecordPlan::InsertBefore:
    case RecordPlan::InsertAfter: {
        CodeRow record;
        record.copyCodesFrom(panel);
        record.setMinute(minute);
        // With record 3 selected, InsertBefore passes 3 and InsertAfter 4.
        log.insert(plan.editIndex, record);
        break;
    }
    }
    return log;
}

} // namespace kv
