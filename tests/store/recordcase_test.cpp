// What "Record" does with the panel at the selected row and minute, and the
// log it leaves, without a window.

#include "store/recordcase.h"

#include "support/records.h"

#include <gtest/gtest.h>

using namespace kv;
using namespace kv::test;
using namespace kv::test::samples;

namespace {

// A day with rain at 06:00 and fog at 08:00 after a Nil carried-over row.
DayLog twoRecordDay()
{
    // Row 0 is the carried-over row and does not count among the records, so rain is at index 1
    // and fog at index 2.
    DayLog log({kRain, kFog});
    log.row(0) = nilAt(0);
    return log;
}

DayLog emptyDay()
{
    // With no records, row 0 is the only row that can be selected, and a first record goes to
    // index 1.
    DayLog log;
    log.row(0) = nilAt(0);
    return log;
}

int minuteOf(const char *hhmm)
{
    // The time text is read by the same helper that builds the sample records, so the tables can
    // hold readable times: "07:00" becomes minute 420.
    return at(CodeRow(), hhmm).minute();
}

// One situation and the plan expected for it. The fields from log to today are the input, the rest
// the result; editIndex counts only for the three insert cases and is a filler 0 elsewhere.
struct PlanCase {
    const char *what;
    DayLog log;
    int selIndex;
    const char *minute;
    CodeRow panel;
    bool today;
    RecordPlan::Case which;
    bool ask;
    int editIndex;
};

TEST(RecordPlanTest, TakesTheFirstCaseThatApplies)
{
    // When both minute and codes are unchanged, ChangeCodes is expected, so the same minute wins
    // over the same codes. The last two cases differ only in today: adding after today's last
    // record needs no question, while the same step on an earlier day asks.
    const PlanCase cases[] = {
        {"carried-over row unchanged", twoRecordDay(), 0, "00:00", CodeRow::nil(), true, RecordPlan::NothingToRecord,
         false, 0},
        {"carried-over row unchanged at another minute", twoRecordDay(), 0, "05:00", CodeRow::nil(), false,
         RecordPlan::NothingToRecord, false, 0},
        {"carried-over row changed", twoRecordDay(), 0, "05:00", kSquall, true, RecordPlan::InsertFirst, true, 1},
        {"carried-over row of an empty day changed", emptyDay(), 0, "00:00", kSquall, true, RecordPlan::InsertFirst,
         true, 1},
        {"same minute, codes changed", twoRecordDay(), 1, "06:00", kSquall, true, RecordPlan::ChangeCodes, true, 0},
        {"same minute, codes unchanged", twoRecordDay(), 1, "06:00", kRain, true, RecordPlan::ChangeCodes, true, 0},
        {"codes unchanged, minute moved", twoRecordDay(), 1, "07:00", kRain, true, RecordPlan::MoveTime, true, 0},
        {"changed before the record", twoRecordDay(), 2, "07:00", kSquall, true, RecordPlan::InsertBefore, true, 2},
        {"changed after a record that is not the last", twoRecordDay(), 1, "07:00", kSquall, true,
         RecordPlan::InsertAfter, true, 2},
        {"changed after today's last record", twoRecordDay(), 2, "09:00", kSquall, true, RecordPlan::InsertAfter, false,
         3},
        {"changed after an earlier day's last record", twoRecordDay(), 2, "09:00", kSquall, false,
         RecordPlan::InsertAfter, true, 3},
    };
    for (const PlanCase &c : cases) {
        const RecordPlan plan = planRecord(c.log, c.selIndex, minuteOf(c.minute), c.panel, c.today);
        EXPECT_EQ(plan.which, c.which) << c.what;
        EXPECT_EQ(plan.ask, c.ask) << c.what;
        // Only an insertion has a new row whose index can be checked.
        if (c.which != RecordPlan::NothingToRecord && c.which != RecordPlan::ChangeCodes &&
            c.which != RecordPlan::MoveTime) {
            EXPECT_EQ(plan.editIndex, c.editIndex) << c.what;
        }
    }
}

// The log a plan leaves: only the planned row changes, positions 1..94 from
// the panel and the selected minute.
TEST(RecordPlanTest, AppliesEachCaseToTheLog)
{
    const DayLog before = twoRecordDay();
    // Plans and applies with the same log and input, starting from the unchanged day on each call.
    // The return type is deduced as a value, so the records are copied out before the temporary
    // log is gone.
    const auto apply = [&before](int selIndex, const char *hhmm, const CodeRow &panel, bool today) {
        const int minute = minuteOf(hhmm);
        return applyRecord(before, planRecord(before, selIndex, minute, panel, today), selIndex, minute, panel)
            .records();
    };
    // The panel's own minute is never taken: the selected minute is.
    const CodeRow squallPanel = at(kSquall, "23:59");
    EXPECT_EQ(apply(0, "05:00", squallPanel, true), (std::vector{at(kSquall, "05:00"), kRain, kFog}));
    EXPECT_EQ(apply(1, "06:00", squallPanel, true), (std::vector{at(kSquall, "06:00"), kFog}));
    EXPECT_EQ(apply(1, "07:00", kRain, true), (std::vector{at(kRain, "07:00"), kFog}));
    // Selecting fog and inserting before it, or selecting rain and inserting after it, must leave
    // the same list when the minute is 07:00.
    EXPECT_EQ(apply(2, "07:00", squallPanel, true), (std::vector{kRain, at(kSquall, "07:00"), kFog}));
    EXPECT_EQ(apply(1, "07:00", squallPanel, true), (std::vector{kRain, at(kSquall, "07:00"), kFog}));
    EXPECT_EQ(apply(2, "09:00", squallPanel, true), (std::vector{kRain, kFog, at(kSquall, "09:00")}));
    EXPECT_EQ(apply(0, "00:00", CodeRow::nil(), true), before.records()) << "nothing to record";

    // Row 0 already stands at minute 0, yet changed codes there add a record at 00:00 and do not
    // rewrite the carried-over row.
    const DayLog recorded = applyRecord(emptyDay(), planRecord(emptyDay(), 0, 0, kSquall, true), 0, 0, kSquall);
    EXPECT_EQ(recorded.records(), std::vector{at(kSquall, "00:00")}) << "the first record of an empty day";
}

} // namespace
