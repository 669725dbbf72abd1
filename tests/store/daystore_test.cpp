/*
 * Checks how DayStore names, creates, reads and replaces the file of a calendar day, and how it
 * reports a data directory it cannot use. Many cases take a store from a TempDataDir, put raw
 * bytes under a day's name, call the store and compare the bytes left on disk with those dayBytes
 * gives for the expected records. Failures are expected as LogError, and where the wording matters
 * the test catches the error and looks for the telling part of its message.
 */
#include "store/daystore.h"

#include "store/daylog.h"
#include "dayfile/logerror.h"
#include "support/records.h"
#include "support/tempdatadir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace kv;
using namespace kv::test;

TEST(DayStore, FileNameFollowsTheCalendar)
{
    const DayStore store(QStringLiteral("/data"));
    EXPECT_EQ(store.dayFilePath(QDate(2026, 3, 7)), QStringLiteral("/data/20260307.dat"));
    EXPECT_EQ(store.dayFilePath(QDate(2026, 12, 31)), QStringLiteral("/data/20261231.dat"));
    // The step over the year's end changes year, month and day at once.
    EXPECT_EQ(store.dayFilePath(QDate(2026, 12, 31).addDays(1)), QStringLiteral("/data/20270101.dat"));
}

TEST(DayStore, EnsureCreatesZeroAndKeepsExistingFiles)
{
    TempDataDir dir;
    const DayStore store = dir.store();
    const QDate day(2026, 12, 22);
    store.ensureDayFile(day);
    // A day without records is the count 0 with a CR LF line end, three bytes, and not an empty
    // file.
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
        // FAIL returns from the test, so the checks below run only after a LogError was caught.
        FAIL() << "no error";
    } catch (const LogError &error) {
        EXPECT_TRUE(error.message().contains(QDir::toNativeSeparators(missing))) << error.what();
        EXPECT_TRUE(error.message().contains(QStringLiteral("does not exist"))) << error.what();
    }
    // The refused call must not have made the directory on its way to the error.
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST(DayStore, DirectoryInPlaceOfADayFileIsReported)
{
    TempDataDir dir;
    const QDate day(2026, 12, 22);
    // The day's name is taken by a directory, so it exists but cannot serve as a file; creating,
    // reading and writing must each throw.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("20261222.dat")));
    EXPECT_THROW(dir.store().ensureDayFile(day), LogError);
    EXPECT_THROW(dir.store().readDayFile(day), LogError);
    EXPECT_THROW(dir.store().writeDayFile(day, {}), LogError);
}

TEST(DayStore, WriteReplacesTheWholeFileAndLeavesNoTemporaryFile)
{
    TempDataDir dir;
    const QDate day(2026, 12, 22);
    // Three old records are replaced by one, so a tail left from the longer file would show in the
    // comparison.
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
    // On POSIX, renaming over a file needs write permission on its directory and not on the file,
    // so a store that replaces by renaming must look at the file's own permissions to refuse.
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

TEST(DayStore, DataDirectoryProblemsAreNamedForWhatTheyAre)
{
    TempDataDir dir;
    const QString file = dir.path() + QStringLiteral("/data");
    // Opening for writing creates the file, which then stands where the store expects its
    // directory.
    QFile regular(file);
    ASSERT_TRUE(regular.open(QIODevice::WriteOnly));
    regular.close();
    const DayStore onAFile(file);
    try {
        onAFile.ensureDayFile(QDate(2026, 12, 22));
        FAIL() << "no error";
    } catch (const LogError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("The data directory %1 is not a directory; the day files can only "
                                                  "be kept in a directory of that name.")
                                       .arg(QDir::toNativeSeparators(file)));
    }
    // The same text comes back as a value here, without a throw; a usable directory gives nullopt.
    EXPECT_EQ(onAFile.dataDirProblem(),
              std::optional<QString>(QStringLiteral("The data directory %1 is not a directory; the day files "
                                                    "can only be kept in a directory of that name.")
                                         .arg(QDir::toNativeSeparators(file))));
    EXPECT_EQ(dir.store().dataDirProblem(), std::nullopt);
}

TEST(DayStore, HomeWithAByteThatIsNotUtf8IsSaidSoNotCalledMissing)
{
    // The observer's home directory exists, with the data directory in it,
    // but its name holds the byte 0xFF: Qt reads file names as UTF-8, so the
    // path cannot be named and would look missing.
    TempDataDir dir;
    const QByteArray home = QFile::encodeName(dir.path()) +
                            "/st\xff"
                            "tion";
    // The native mkdir takes the raw bytes, which a Qt path could not carry, and makes one level
    // at a time, so parents come first.
    ASSERT_EQ(::mkdir(home.constData(), 0700), 0);
    ASSERT_EQ(::mkdir((home + "/Kestrovane").constData(), 0700), 0);
    ASSERT_EQ(::mkdir((home + "/Kestrovane/data").constData(), 0700), 0);
    // HOME is changed only while defaultDataDir works out the path, and is put back before the
    // checks so that later code in this process sees the old value.
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home);
    const DayStore store(DayStore::defaultDataDir());
    qputenv("HOME", oldHome);

    try {
        store.ensureDayFile(QDate(2026, 12, 22));
        // ADD_FAILURE lets the test go on, where FAIL would return and skip the removal of the
        // directories below.
        ADD_FAILURE() << "no error";
    } catch (const LogError &error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("not UTF-8 text"))) << error.what();
        EXPECT_FALSE(error.message().contains(QStringLiteral("does not exist"))) << error.what();
    }
    // The temporary directory cannot name them either.
    ::rmdir((home + "/Kestrovane/data").constData());
    ::rmdir((home + "/Kestrovane").constData());
    ::rmdir(home.constData());
}

TEST(DayStore, DayFileNamesHaveFourDigitYearsOrAreRefused)
{
    const DayStore store(QStringLiteral("/data"));
    EXPECT_EQ(store.dayFilePath(QDate(1, 1, 1)), QStringLiteral("/data/00010101.dat"));
    EXPECT_EQ(store.dayFilePath(QDate(999, 12, 28)), QStringLiteral("/data/09991228.dat"));
    EXPECT_EQ(store.dayFilePath(QDate(9999, 12, 31)), QStringLiteral("/data/99991231.dat"));
    // A year before 1, a year of five digits and an invalid date all lack a four-digit year, so
    // each must throw instead of giving a path.
    for (const QDate &date : {QDate(-1, 12, 28), QDate(10000, 1, 1), QDate()}) {
        try {
            store.dayFilePath(date);
            ADD_FAILURE() << "no error for " << date.toString(Qt::ISODate).toStdString();
        } catch (const LogError &error) {
            EXPECT_TRUE(error.message().contains(QStringLiteral("year of four digits"))) << error.what();
        }
    }
}

TEST(DayStore, LoadReachingBeforeYearOneFailsWithoutAFile)
{
    TempDataDir dir;
    // A load looks back four days, which from 3 January of year 1 reaches into year -1, as QDate
    // has no year 0.
    EXPECT_THROW(loadDay(dir.store(), QDate(1, 1, 3)), LogError);
    // A negative year written into a name would make it begin with a minus sign.
    for (const auto &[name, bytes] : dir.snapshot())
        EXPECT_FALSE(name.startsWith(QLatin1Char('-'))) << name.toStdString();
}
