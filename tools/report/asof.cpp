#include "asof.h"

#include "dayfile/dayfileformat.h"
#include "store/daylog.h"
#include "journal/journalfiles.h"

#include <algorithm>

namespace kv::report {

namespace {

// The earliest day a view's loads read: the summary loads the day before
// the date, and each load looks back over the days before the one it loads.
constexpr int kDaysReadBefore = kLookBackDays + 1;

} // namespace

DaysAsOf::DaysAsOf(const DayStore &store, QDateTime instant) : m_store(store), m_instant(std::move(instant))
{
}

void DaysAsOf::prepareFor(const QDate &date)
{
    // A day worked out once may since hold a load's writes in memory; it is
    // not worked out again.
    QDate day = date.addDays(-kDaysReadBefore);
    if (m_next)
        day = std::max(day, *m_next);
    for (; day <= date; day = day.addDays(1)) {
        if (day.year() < 1)
            continue; // no day file can be named for it
        const DayAsOf then = dayFileAsOf(m_store.files(), m_store.dayFilePath(day), m_instant);
        // A day file not made yet is what a load then makes: a day without records.
        if (then.source != DayAsOf::Source::FileAsItStands)
            m_store.keepDayFileInMemory(day, formatDayFile(then.records));
    }
    m_next = std::max(m_next.value_or(date), date.addDays(1));
}

} // namespace kv::report
