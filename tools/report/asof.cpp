#include "asof.h"

#include "log/dayfileformat.h"
#include "log/daylog.h"
#include "log/journalfiles.h"

namespace kv::report {

namespace {

// The earliest day a view's loads read: the summary loads the day before
// the date, and each load looks back over the days before the one it loads.
constexpr int kDaysReadBefore = kLookBackDays + 1;

} // namespace

void keepDaysAsOf(const DayStore &store, const QDate &first, const QDate &last, const QDateTime &instant)
{
    for (QDate date = first.addDays(-kDaysReadBefore); date <= last; date = date.addDays(1)) {
        if (date.year() < 1)
            continue; // no day file can be named for it
        const DayAsOf day = dayFileAsOf(store.dayFilePath(date), instant);
        // A day file not made yet is what a load then makes: a day without records.
        if (day.source != DayAsOf::Source::FileAsItStands)
            store.keepDayFileInMemory(date, formatDayFile(day.records));
    }
}

} // namespace kv::report
