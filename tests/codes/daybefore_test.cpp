// A load keeps of the day before only what the codes read of it: the codes
// of the loaded day are those of the whole day before.

#include "codesfixture.h"

#include "codes/codeslines.h"
#include "record/clock.h"
#include "support/tempdatadir.h"

#include <gtest/gtest.h>

using namespace kv;
using namespace kv::test;
using namespace kv::test::samples;

namespace {

const QDate kDay(2026, 12, 22);

// Both code lists of a past day.
QStringList codeLines(const LoadedDay &day)
{
    const CodesTables tables = makeCodes(day, FixedClock(QDateTime(kDay.addDays(1), QTime(12, 0), Qt::UTC)));
    return metarLines(tables) + synopLines(tables);
}

// The loaded day with another log of the day before, row 0 as loaded.
LoadedDay withDayBefore(const LoadedDay &loaded, const std::vector<CodeRow> &records)
{
    LoadedDay day = loaded;
    day.prevDayLog = DayLog(records);
    day.prevDayLog.row(0) = loaded.prevDayLog.row(0);
    return day;
}

} // namespace

TEST(DayBeforeAsLoaded, GivesTheCodesOfTheWholeDayBefore)
{
    // Thunder from 17:30 is still in force when the 00 UTC report's six
    // hours begin at 18:00, with no record stamped then; records before it,
    // one stamped at 17:30 again later in the file, and one out of order at
    // the file's end (whose codes the day carries over).
    const CodeRow thunder = rec({14}, "17:30");
    const std::vector<CodeRow> dayBefore = {
        at(kFog, "12:00"), at(kRain, "17:30"), thunder, at(kMist, "18:30"), at(kRain, "23:50"), at(kSquall, "03:00"),
    };
    const std::vector<CodeRow> day = {at(kFog, "01:00"), at(kRain, "07:00")};
    TempDataDir dir;
    dir.writeRaw(kDay.addDays(-1), dayBytes(dayBefore));
    dir.writeRaw(kDay, dayBytes(day));

    const LoadedDay loaded = loadDay(dir.store(), kDay);
    EXPECT_EQ(loaded.prevDayLog.records(), (std::vector<CodeRow>{thunder, at(kMist, "18:30"), at(kRain, "23:50")}));
    CodeRow carried = loaded.prevDayLog.row(0);
    carried.copyCodesFrom(kSquall);
    EXPECT_EQ(loaded.dayLog.row(0), carried);

    const QStringList whole = codeLines(withDayBefore(loaded, dayBefore));
    EXPECT_EQ(codeLines(loaded), whole);
    // The state in force at 18:00 counts: without it the codes differ.
    EXPECT_NE(codeLines(withDayBefore(loaded, {at(kMist, "18:30"), at(kRain, "23:50")})), whole);
}

// A record stamped at 18:00 begins the six hours itself; the one before it
// is then kept as the state in force a minute before, which no window reads.
TEST(DayBeforeAsLoaded, RecordsFromTheEdgeOnAreKeptInFileOrder)
{
    const std::vector<CodeRow> dayBefore = {
        at(kRain, "21:00"), at(kStorm, "18:00"), at(kFog, "17:59"), at(kMist, "06:00"), at(kSquall, "23:59"),
    };
    TempDataDir dir;
    dir.writeRaw(kDay.addDays(-1), dayBytes(dayBefore));
    const LoadedDay loaded = loadDay(dir.store(), kDay);
    EXPECT_EQ(loaded.prevDayLog.records(),
              (std::vector<CodeRow>{at(kRain, "21:00"), at(kStorm, "18:00"), at(kFog, "17:59"), at(kSquall, "23:59")}));
    EXPECT_EQ(codeLines(loaded), codeLines(withDayBefore(loaded, dayBefore)));
    EXPECT_EQ(dir.readRaw(kDay.addDays(-1)), dayBytes(dayBefore)); // the file as it was
}
