// A day file may hold minutes outside 0..1439 (an editor's 1440, a signed
// -1, anything a record's 16 bits hold). They load as they stand, and every
// view and command of the core must take them without failing or reading
// outside its tables.

#include "codes/codeslines.h"
#include "codes/codestables.h"
#include "store/timelimits.h"
#include "record/clock.h"
#include "store/daylog.h"
#include "dayfile/logerror.h"
#include "remarks/daylist.h"
#include "summary/summary.h"
#include "support/records.h"
#include "support/tempdatadir.h"

#include <gtest/gtest.h>

using namespace kv;
using namespace kv::test;
using namespace kv::test::samples;

namespace {

const QDate kDay(2026, 12, 22);

struct OddDay {
    const char *name;
    std::vector<CodeRow> dayBefore;
    std::vector<CodeRow> day;
};

const OddDay kOddDays[] = {
    {"minutes past the end of the day",
     {at(kFog, 1430), at(kSquall, 1440)},
     {at(kRain, 100), at(kFog, 1440), at(kSquall, 32767)}},
    {"minutes before the start of the day", {at(kSquall, -1)}, {at(kFog, -32768), at(kRain, -1), at(kSquall, 0)}},
    {"out of order across the day",
     {at(kRain, 32767), at(kFog, -5)},
     {at(kSquall, 1439), at(kRain, -1), at(kFog, 1440), at(kSquall, 700)}},
};

} // namespace

TEST(OddMinutes, EveryViewAndCommandOfTheCoreTakesThem)
{
    for (const OddDay &d : kOddDays) {
        SCOPED_TRACE(d.name);
        TempDataDir dir;
        const DayStore store = dir.store();
        dir.writeRaw(kDay.addDays(-1), dayBytes(d.dayBefore));
        dir.writeRaw(kDay, dayBytes(d.day));

        const LoadedDay loaded = loadDay(store, kDay);
        ASSERT_EQ(loaded.dayLog.records(), d.day);     // as they stand
        EXPECT_EQ(dir.readRaw(kDay), dayBytes(d.day)); // and not rewritten

        // The day list: one line per row.
        EXPECT_EQ(dayListAsStrings(loaded.dayLog).size(), loaded.dayCount() + 1);
        EXPECT_EQ(dayListAsStrings(loaded.prevDayLog).size(), loaded.prevCount() + 1);

        // The codes of the day as a past day and as today at 23:59.
        for (const QDateTime &now :
             {QDateTime(kDay.addDays(1), QTime(12, 0), Qt::UTC), QDateTime(kDay, QTime(23, 59), Qt::UTC)}) {
            const CodesTables tables = makeCodes(loaded, FixedClock(now));
            const QStringList metar = metarLines(tables);
            const QStringList synop = synopLines(tables);
            EXPECT_EQ(metar.size(), static_cast<qsizetype>(tables.metar.size()) + 1);
            EXPECT_EQ(synop.size(), static_cast<qsizetype>(tables.synop.size()) + 1);
            EXPECT_EQ(tables.metar.size(), 49u);
        }

        // The summary and its file.
        const Summary summary = openSummary(store, kDay);
        EXPECT_FALSE(summary.lines.isEmpty());
        EXPECT_EQ(summary.day.dayLog.records(), d.day);

        // The time limits of every row, on a past day and on today: the
        // row's own minute always lies within them.
        for (int s = 0; s <= loaded.dayCount(); ++s) {
            for (const int nowMinute : {-1, 0, 720, 1439}) {
                const TimeLimits limits = limitTimeToNeighbours(loaded.dayLog, s, nowMinute);
                EXPECT_LE(limits.minimum, limits.value) << "row " << s << ", now " << nowMinute;
                EXPECT_LE(limits.value, limits.maximum) << "row " << s << ", now " << nowMinute;
            }
        }

        // A record made after them, and each of them deleted in turn.
        DayLog withNew = loaded.dayLog;
        withNew.insert(withNew.count() + 1, at(kRain, 1439));
        saveDay(store, kDay, withNew);
        EXPECT_EQ(loadDay(store, kDay).dayCount(), withNew.count());
        for (int r = 1; r <= loaded.dayCount(); ++r) {
            saveDay(store, kDay, loaded.dayLog);
            const LoadedDay after = deleteRecord(store, loadDay(store, kDay), r);
            std::vector<CodeRow> expected = d.day;
            expected.erase(expected.begin() + (r - 1));
            DayLog settled(expected);
            // Deleting may make two neighbours equal; the reload collapses them.
            EXPECT_LE(after.dayCount(), settled.count()) << "record " << r;
        }
    }
}
