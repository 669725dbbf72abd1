#include "entry/recordcase.h"

namespace kv {

RecordPlan planRecord(const DayLog &log, int s, int t, const PanelState &panel, bool today)
{
    const CodeRow &row = log.row(s);
    const bool changed = !row.sameCodes(panel);
    RecordPlan plan;
    if (s == 0 && !changed) {
        plan.which = RecordPlan::A;
    } else if (s == 0) {
        plan = {RecordPlan::B, true, 1};
    } else if (row.minute() == t) {
        plan = {RecordPlan::C, true, 0};
    } else if (!changed) {
        plan = {RecordPlan::D, true, 0};
    } else if (row.minute() > t) {
        plan = {RecordPlan::E, true, s};
    } else {
        // Appending after today's newest record is the observer's everyday
        // step and needs no question.
        plan = {RecordPlan::F, s < log.count() || !today, s + 1};
    }
    return plan;
}

DayLog applyRecord(DayLog log, const RecordPlan &plan, int s, int t, const PanelState &panel)
{
    switch (plan.which) {
    case RecordPlan::A:
        break;
    case RecordPlan::C:
        log.row(s).copyCodesFrom(panel);
        break;
    case RecordPlan::D:
        log.row(s).setMinute(t);
        break;
    case RecordPlan::B:
    case RecordPlan::E:
    case RecordPlan::F: {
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
