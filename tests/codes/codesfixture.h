#pragma once

#include "codes/codestables.h"
#include "store/daylog.h"
#include "support/records.h"

#include <initializer_list>
#include <vector>

namespace kv::test {

// The positions of the Nil state, to build records that add to it.
inline const std::initializer_list<int> kNil = {1, 12, 15, 34};

// A loaded day built from records, as a load would leave it: today's and
// yesterday's records and the states carried over into each.
struct DayFixture {
    std::vector<CodeRow> today;
    std::vector<CodeRow> yesterday;
    CodeRow carried = CodeRow::nil();          // today's row 0
    CodeRow yesterdayCarried = CodeRow::nil(); // yesterday's row 0

    LoadedDay loaded() const;
};

// The date the fixtures stand for, a day before the fixed clock's today.
QDate fixtureDate();

// The codes of a whole past day.
CodesTables codesOf(const DayFixture &day);

const MetarSlot &metarAt(const CodesTables &tables, const char *hhmm);
const SynopSlot &synopAt(const CodesTables &tables, const char *hhmm);

int minuteOf(const char *hhmm);

} // namespace kv::test
