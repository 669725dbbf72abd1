/*
 * Exercises DayStore on a temporary directory: how a date becomes a file name, and how day files
 * are created, read and replaced. The tests put raw bytes in place, call the store and compare the
 * raw bytes afterwards, so the result does not depend on the store's own reader. Failures have to
 * arrive as LogError, with the directory or the files left as they were.
 */
#include "log/daystore.h"

#include "log/logerror.h"
#include "support/records.h"
#include "support/tempdatadir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace kv;
using namespace kv::test;

TEST(DayStore, FileNameFollowsTheCalendar)
{
    const DayStore store(QStringLiteral("/data"));
    // Month and day are padded to two digits, which makes 7 March 20260307.
    EXPECT_EQ(store.dayFilePath(QDate(2026, 3, 7)), QStringLiteral("/data/20260307.dat"));
    EXPECT_EQ(store.dayFilePath(QDate(2026, 12, 31)), QStringLiteral("/data/20261231.dat"));
    EXPECT_EQ(store.dayFilePath(QDate(2026, 12, 31).addDays(1)), QStringLiteral("/data/20270101.dat"));
}

TEST(DayStore, EnsureCreatesZeroAndKeepsExistingFiles)
{
    TempDataDir dir;
    const DayStore store = dir.store();
    const QDate day(2026, 12, 22);
    store.ensureDayFile(day);
    EXPECT_EQ(dir.readRaw(day), QByteArray("0\r\n"));

    dir.writeRaw(day, dayBytes({nilAt(5)}));
    store.ensureDayFile(day);
    EXPECT_EQ(dir.readRaw(day), dayBytes({nilAt(5)}));

    dir.writeRaw(day, QByteArray()); // an empty file is made a day without records
    store.ensureDayFile(day);
    EXPECT_EQ(dir.readRaw(day), QByteArray("0\r\n"));
}

TEST(DayStore, MissingDataDirectoryIsReportedAndNotCreated)
{
    TempDataDir dir;
    const QString missing = dir.path() + QStringLiteral("/nowhere");
    const DayStore store(missing);
    try {
        store.ensureDayFile(QDate(2026, 12, 22));
        // FAIL returns from the test and does not throw a LogError, so the handler below cannot
        // swallow it.
        FAIL() << "no error";
    } catch (const LogError &error) {
        EXPECT_TRUE(error.message().contains(QDir::toNativeSeparators(missing))) << error.what();
        EXPECT_TRUE(error.message().contains(QStringLiteral("does not exist"))) << error.what();
    }
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST(DayStore, DirectoryInPlaceOfADayFileIsReported)
{
    TempDataDir dir;
    const QDate day(2026, 12, 22);
    // A directory now occupies the very path of the day file, so creating, reading and writing
    // must each refuse it.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("20261222.dat")));
    EXPECT_THROW(dir.store().ensureDayFile(day), LogError);
    EXPECT_THROW(dir.store().readDayFile(day), LogError);
    EXPECT_THROW(dir.store().writeDayFile(day, {}), LogError);
}

TEST(DayStore, WriteReplacesTheWholeFileAndLeavesNoTemporaryFile)
{
    TempDataDir dir;
    const QDate day(2026, 12, 22);
    // Three records are replaced by one, so a write that did not shorten the file would leave a
    // visible tail.
    dir.writeRaw(day, dayBytes({nilAt(1), nilAt(2), nilAt(3)}));
    dir.store().writeDayFile(day, {nilAt(9)});
    EXPECT_EQ(dir.readRaw(day), dayBytes({nilAt(9)}));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("20261222.dat")});
}

TEST(DayStore, ReadOnlyDayFileIsNotReplaced)
{
    TempDataDir dir;
    const QDate day(2026, 12, 22);
    dir.writeRaw(day, dayBytes({nilAt(1)}));
    // Clears every write permission. On Unix a rename onto a read-only file needs write permission
    // only on the directory, so a store that replaces files that way has to check the file itself.
    QFile::setPermissions(dir.fileOf(day), QFile::ReadOwner | QFile::ReadUser);
    try {
        dir.store().writeDayFile(day, {});
        FAIL() << "no error";
    } catch (const LogError &error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("20261222.dat"))) << error.what();
        EXPECT_TRUE(error.message().contains(QStringLiteral("read-only"))) << error.what();
    }
    EXPECT_EQ(dir.readRaw(day), dayBytes({nilAt(1)}));
}
