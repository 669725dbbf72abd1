/*
 * Tests one SYNOP slot against the ww rule table and collects the figure of each rule that holds.
 * Thunder within the hour is settled once, before the walk; the continuity flag changes during it,
 * so the rules must be visited in table order.
 */
#include "codes/wwcandidates.h"

#include "codes/wwrules.h"
#include "record/positions.h"

#include <algorithm>

namespace kv {

namespace {

bool someRowMeets(const RecentRows &rows, const Condition &condition, const RuleContext &context)
{
    return std::any_of(rows.begin(), rows.end(),
                       [&](const WindowRow &row) { return condition.holds(*row.bits, context); });
}

// 1 when every record of the hour carries the kind (not as showers) and it
// falls now; with no records only the state counts.
int continuityFlag(const ContinuityTest &test, const WindowRow &state, const RecentRows &rows)
{
    const auto tally = std::count_if(rows.begin(), rows.end(),
                                     [&](const WindowRow &row) { return test.rowTest.holds(*row.bits); });
    return tally == static_cast<std::ptrdiff_t>(rows.size()) && test.stateTest.holds(*state.bits) ? 1 : 0;
}

bool ruleHolds(const WwRule &rule, const WindowRow &state, const RecentRows &rows, const RuleContext &context)
{
    const bool now = rule.condition.holds(*state.bits, context);
    switch (rule.form) {
    case WwForm::Now:
        return now;
    case WwForm::NowOrWithinHour:
        return now || someRowMeets(rows, rule.condition, context);
    case WwForm::WithinHourNotNow:
        return !now && someRowMeets(rows, rule.condition, context);
    case WwForm::StormOverOrNear:
        // The halves use different conditions: a storm at the station counts once it is over, one
        // in the vicinity only while present now.
        return (!now && someRowMeets(rows, rule.condition, context)) || rule.vicinity.holds(*state.bits, context);
    }
    return false;
}

} // namespace

std::vector<int> wwCandidates(const WindowRow &state, const RecentRows &hour)
{
    RuleContext context;
    const bool thunderWithinHour = std::any_of(hour.begin(), hour.end(),
                                               [](const WindowRow &row) { return row.bits->ones.has(pos::Thunder); });
    // After thunder in the hour but none now, slight rain gives 91, not 60 or 61, which need 0
    // here.
    context.recentThunder = thunderWithinHour ? 1 : 0;

    std::vector<int> figures;
    for (const WwRule &rule : wwRules()) {
        // The flag stays in force for later rules: the drizzle test made at 50 serves up to 59,
        // then 60 replaces it with the rain test.
        if (rule.continuityBefore)
            context.continuityFlag = continuityFlag(*rule.continuityBefore, state, hour);
        if (ruleHolds(rule, state, hour, context))
            figures.push_back(rule.figure);
    }
    return figures;
}

} // namespace kv
