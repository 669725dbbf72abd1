// A store that keeps its writes in memory goes through a load, a deletion
// and the summary exactly as one that writes, and leaves the data
// directory as it found it.

#include "dayfile/dayfileformat.h"
#include "store/daylog.h"
#include "dayfile/logerror.h"
#include "remarks/daylist.h"
#include "summary/summary.h"
#include "support/records.h"
#include "support/tempdatadir.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace kv;
using namespace kv::test;
using namespace kv::test::samples;

namespace {

// Plays one sequence of load, deletion and summary against two stores over the same prepared
// directory, and compares what they showed as lists of text. The store that keeps its writes goes
// first: it must leave the directory untouched, so the writing store starts from the same files.
// Failures are part of the compared text, and the repair's report is brought to one wording before
// the comparison. A second test checks which stores see a kept write.
const QDate kDay(2026, 12, 22);

// Everything a run of the observer's commands showed: lists, summary lines,
// the records left, and the failures in their own words.
QStringList runCommands(const DayStore &store)
{
    QStringList seen;
    // Turns a LogError into a line of the transcript, so the later steps still run and both stores
    // must fail at the same step in the same words.
    const auto step = [&](const char *name, const std::function<void()> &command) {
        try {
            command();
        } catch (const LogError &error) {
            seen << QStringLiteral("%1 failed: %2").arg(QLatin1String(name), error.message());
        }
    };
    step("load", [&] {
        const LoadedDay day = loadDay(store, kDay);
        seen << dayListAsStrings(day.dayLog) << dayListAsStrings(day.prevDayLog);
        if (day.dayCount() > 0) {
            const LoadedDay after = deleteRecord(store, day, 1);
            seen << dayListAsStrings(after.dayLog);
        }
    });
    step("summary", [&] {
        const Summary summary = openSummary(store, kDay);
        seen << summary.lines;
        // Reads back through the store, so the kept bytes are compared with those on disk. Latin-1
        // maps each byte to one character, so no difference is lost.
        seen << QString::fromLatin1(store.readDayFile(kDay));
    });
    // Loads 16 December, whose look back reaches the damaged file that one fixture puts at the
    // 15th, seven days before kDay.
    step("earlier day", [&] { seen << dayListAsStrings(loadDay(store, kDay.addDays(-6)).dayLog); });
    return seen;
}

struct Fixture {
    const char *name;
    std::function<void(const TempDataDir &)> prepare;
};

const Fixture kFixtures[] = {
    {"no day files at all", [](const TempDataDir &) {}},
    {"repeats and a first record repeating the carried-over state",
     [](const TempDataDir &dir) {
         dir.writeRaw(kDay.addDays(-1), dayBytes({kFog, at(kRain, 1380)}));
         // The day before ends with kRain and this day begins with it, which is the carried-over
         // repeat; kRain and kFog then each repeat within the day.
         dir.writeRaw(kDay, dayBytes({kRain, at(kRain, 400), kFog, at(kFog, 500), kSquall, at(kRain, 1400)}));
     }},
    {"an empty day file and a damaged earlier day",
     [](const TempDataDir &dir) {
         dir.writeRaw(kDay, dayBytes({kFog}));
         dir.writeRaw(kDay.addDays(-2), QByteArray());
         dir.writeRaw(kDay.addDays(-7), "1\r\n\"12\",5\r\n");
     }},
    {"a damaged last record",
     [](const TempDataDir &dir) { dir.writeRaw(kDay, "3\r\n" + formatRecordLine(kRain) + formatRecordLine(kFog)); }},
};

} // namespace

TEST(KeptWrites, LoadDeleteAndSummaryShowWhatTheyShowOnDiskAndChangeNoByte)
{
    for (const Fixture &f : kFixtures) {
        SCOPED_TRACE(f.name);
        TempDataDir dir;
        f.prepare(dir);
        const auto before = dir.snapshot();

        const DayStore inMemory(dir.path(), DiskWrites::KeptInMemory);
        EXPECT_TRUE(inMemory.keepsWritesInMemory());
        const QStringList keptRun = runCommands(inMemory);
        EXPECT_EQ(dir.snapshot(), before);

        const DayStore onDisk = dir.store();
        EXPECT_FALSE(onDisk.keepsWritesInMemory());
        QStringList diskRun = runCommands(onDisk);
        // Only the repair's report says what became of the file.
        static const QRegularExpression repairOnDisk(
            QStringLiteral("\\. The day file was saved with (the \\d+ records? before it)\\. "
                           "The file as it was is kept as .*\\.damaged\\.$"));
        // The captured count, such as "the 2 records before it", is carried over by \1, so a
        // differing count still fails the comparison.
        diskRun.replaceInStrings(repairOnDisk, QStringLiteral(". Read without it, the day has \\1; nothing was "
                                                              "written to the data directory."));
        EXPECT_EQ(keptRun, diskRun);
        if (QByteArray(f.name) == "a damaged last record") {
            EXPECT_TRUE(keptRun.join(QLatin1Char('\n')).contains(QStringLiteral("nothing was written")));
        }
        // Without this, a fixture that gives the commands nothing to write would pass the
        // unchanged-directory check above and prove nothing.
        EXPECT_NE(dir.snapshot(), before); // the same commands on disk did write
    }
}

TEST(KeptWrites, CopiesOfTheStoreShareWhatItKept)
{
    TempDataDir dir;
    dir.writeRaw(kDay, dayBytes({kRain, at(kRain, 400)}));
    const DayStore store(dir.path(), DiskWrites::KeptInMemory);
    // Copied before the write, so the copy can see kFog only by sharing live state.
    const DayStore copy = store;
    store.writeDayFile(kDay, {kFog});
    EXPECT_EQ(copy.readDayFile(kDay), dayBytes({kFog}));
    EXPECT_EQ(dir.readRaw(kDay), dayBytes({kRain, at(kRain, 400)}));

    // A store of its own does not see them.
    const DayStore other(dir.path(), DiskWrites::KeptInMemory);
    EXPECT_EQ(other.readDayFile(kDay), dayBytes({kRain, at(kRain, 400)}));
}
