/*
 * Turns a fixture's records into a loaded day, builds the code tables from it under a fixed clock,
 * and finds slots in them by time.
 */
#include "codesfixture.h"

#include "record/clock.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <stdexcept>

namespace kv::test {

LoadedDay DayFixture::loaded() const
{
    LoadedDay day;
    day.date = fixtureDate();
    day.dayLog = DayLog(today);
    // The carried state is not among the records, so it goes into row 0 once the log is built.
    day.dayLog.row(0).copyCodesFrom(carried);
    day.prevDayLog = DayLog(yesterday);
    day.prevDayLog.row(0).copyCodesFrom(yesterdayCarried);
    return day;
}

QDate fixtureDate()
{
    return QDate(2026, 12, 21);
}

CodesTables codesOf(const DayFixture &day)
{
    // Keep this later than the whole of fixtureDate's day.
    const FixedClock clock(QDateTime(QDate(2026, 12, 22), QTime(12, 0), Qt::UTC));
    return makeCodes(day.loaded(), clock);
}

int minuteOf(const char *hhmm)
{
    const QByteArray text(hhmm);
    // "17:30" gives 17 * 60 + 30 = 1050; hours need two digits, as "7:" would count as 0.
    return text.left(2).toInt() * 60 + text.mid(3, 2).toInt();
}

namespace {

// The result points into the table, so the tables must outlive it.
template <typename Slot> const Slot &slotAt(const std::vector<Slot> &table, const char *hhmm)
{
    const int minute = minuteOf(hhmm);
    for (const Slot &slot : table) {
        if (slot.minute == minute)
            return slot;
    }
    throw std::out_of_range(std::string("no slot at ") + hhmm);
}

} // namespace

const MetarSlot &metarAt(const CodesTables &tables, const char *hhmm)
{
    return slotAt(tables.metar, hhmm);
}

const SynopSlot &synopAt(const CodesTables &tables, const char *hhmm)
{
    return slotAt(tables.synop, hhmm);
}

} // namespace kv::test
