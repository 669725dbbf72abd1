#pragma once

#include "log/daystore.h"

#include <QDate>
#include <QDateTime>

namespace kv::report {

// Makes a store that keeps its writes in memory hold the days that a view
// of these dates reads as they stood at the instant, worked out from their
// journals; a day without a journal stays as its file stands. Throws
// LogError for a journal that cannot be read or replayed.
void keepDaysAsOf(const DayStore &store, const QDate &first, const QDate &last, const QDateTime &instant);

} // namespace kv::report
