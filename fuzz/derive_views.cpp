#include "derive_views.h"

#include "remarks/daylist.h"

#include <cstdlib>

namespace kv::fuzz {

void deriveViews(const DayStore &store, const LoadedDay &loaded)
{
    (void)store; // the summary file will be written beside the day files

    // The entry window's list: one line per row, row 0 first.
    const QStringList today = dayList(loaded.dayLog);
    if (today.size() != loaded.dayCount() + 1 || !today.first().startsWith(QStringLiteral("PREV ")))
        std::abort();
    const QStringList dayBefore = dayList(loaded.prevDayLog);
    if (dayBefore.size() != loaded.prevCount() + 1)
        std::abort();

    // Codes window (makecodes) and summary: call them here once they exist.
}

} // namespace kv::fuzz
