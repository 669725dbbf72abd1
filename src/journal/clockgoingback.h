#pragma once

#include "journal/journalreader.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace kv {

// Watches a journal's entries for the computer's clock set back between
// two of them. That is no fault of the journal, whose order is the order of
// the changes, but the times no longer tell that order, and an instant
// (--as-of) may not cut the history where the observer thinks: it is noted.
class ClockGoingBack {
public:
    // "entry 3 (...) is earlier than entry 2 before it (...): the clock went
    // back between them" when the line's entry is timed before the entry
    // before it; nothing otherwise (also for a line that holds no entry).
    std::optional<QString> noteOn(const JournalLine &line);

private:
    int m_previousEntry = 0;
    QDateTime m_previousTime;
};

} // namespace kv
