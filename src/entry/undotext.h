#pragma once

#include "store/daylog.h"

#include <QString>
#include <vector>

namespace kv {

// What an undo or a redo does to the shown day, in the words of the day
// list: "delete 12:31 moderate rain", "add 12:31 moderate rain",
// "change 12:31 moderate rain to 12:31 heavy rain", "move 12:31 moderate
// rain to 12:40", or the number of records that change for a step of
// several. `shown` is the day as it stands, `then` its records as the step
// leaves them.
QString changeInListWords(const DayLog &shown, const std::vector<CodeRow> &then);

// The question before an undo (`undoing`) or a redo: the modification
// question, the change on a line below it.
QString undoQuestion(bool undoing, const DayLog &shown, const std::vector<CodeRow> &then);

// The notice when there is nothing to undo or redo.
QString nothingToUndo(bool undoing);

} // namespace kv
