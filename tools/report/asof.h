#pragma once

#include "store/daystore.h"

#include <QDate>
#include <QDateTime>
#include <optional>

namespace kv::report {

// The days of a store that keeps its writes in memory, made to hold what
// they held at an instant, worked out from their journals (a day without a
// journal stays as its file stands). Only the days a view of the next date
// reads are worked out, one date at a time, so a long range stays small.
class DaysAsOf {
public:
    DaysAsOf(const DayStore &store, QDateTime instant);

    // Before a view of `date`: the days its loads read that were not worked
    // out yet. Throws LogError for a journal that cannot be read or replayed.
    void prepareFor(const QDate &date);

private:
    const DayStore &m_store;
    QDateTime m_instant;
    std::optional<QDate> m_next; // the first day not worked out yet
};

} // namespace kv::report
