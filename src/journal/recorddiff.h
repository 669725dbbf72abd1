#pragma once

#include "record/coderow.h"
#include "journal/journalentry.h"

#include <vector>

namespace kv {

// What a change of a day's records took out and put in: the removed
// records with their rows before the change, the added ones with their rows
// after it (rows counted from 1). Records are equal when their codes and
// their minute are.
struct RecordDiff {
    std::vector<JournalRecord> removed;
    std::vector<JournalRecord> added;
};

// The smallest such difference (fewest records removed and added), found
// by Myers' method. Only where the two days differ in more than a thousand
// records is a larger one given: all records between the common beginning
// and end removed and added again.
RecordDiff diffRecords(const std::vector<CodeRow> &before, const std::vector<CodeRow> &after);

} // namespace kv
