#pragma once

#include "codes/condition.h"

#include <optional>
#include <vector>

namespace kv {

// How a present-weather rule looks at the slot and at the hour before it.
enum class WwForm {
    Now,              // N: the state at the slot time meets the condition
    NowOrWithinHour,  // E: the state or some record of the hour meets it
    WithinHourNotNow, // W: some record of the hour meets it, the state does not
    StormOverOrNear,  // H: figure 9, a dust- or sandstorm over, or one near now
};

// The test at the head of a precipitation block: does the kind run through
// every record of the hour, not as showers, and is it falling now?
struct ContinuityTest {
    Condition rowTest;
    Condition stateTest;
};

struct WwRule {
    int figure = 0;
    WwForm form = WwForm::Now;
    Condition condition;                            // for form H: the storm at the station
    Condition vicinity;                             // form H only: the storm in the vicinity
    std::optional<ContinuityTest> continuityBefore; // made before this rule
};

// The rules of code table 4677 as the station applies them, one per figure
// 2 and 04..99, in ascending order of figure.
const std::vector<WwRule> &wwRules();

} // namespace kv
