// A FIFO, a link to /dev/zero, a socket or a directory under the name of a
// journal, a day file or a summary file is refused at once, by its name and
// by what it is: no read waits on it (a hang is failed by the test's
// timeout) and none reads without end.

#include "dayfile/logerror.h"
#include "files/stationfiles.h"
#include "journal/journalfiles.h"
#include "store/daylog.h"
#include "support/hostilefiles.h"
#include "support/records.h"
#include "support/tempdatadir.h"

#include <QDir>
#include <functional>
#include <gtest/gtest.h>

using namespace kv;
using namespace kv::test;
using namespace kv::test::samples;

namespace {

const QDate kDay(2026, 12, 22);

QString failure(const std::function<void()> &run)
{
    try {
        run();
    } catch (const LogError &error) {
        return error.message();
    }
    return QStringLiteral("(no failure)");
}

struct Role {
    const char *name; // the file's name in the data directory
    const char *kind; // what it should have been
};

const Role kRoles[] = {
    {"20261222.history", "journal"},
    {"20261222.dat", "day file"},
    {"20261222.txt", "summary file"},
    {"20261222.dat.damaged", "day file"},
};

} // namespace

TEST(HostileFiles, AreRefusedByNameAndWhatTheyAreOnDiskAndThroughTheOverlay)
{
    for (const HostileFile &hostile : hostileFiles()) {
        for (const Role &role : kRoles) {
            SCOPED_TRACE(std::string(hostile.name) + " as " + role.name);
            TempDataDir dir;
            const QString path = QDir(dir.path()).filePath(QString::fromLatin1(role.name));
            ASSERT_TRUE(hostile.make(path));
            const QString expected = QStringLiteral("%1: is %2, not a %3")
                                         .arg(path, QLatin1String(hostile.what), QLatin1String(role.kind));
            for (const auto &files : {diskFiles(), keptInMemoryOver(diskFiles())}) {
                EXPECT_EQ(failure([&] { files->read(path); }), expected);
                EXPECT_EQ(failure([&] { files->readInPieces(path, [](const ByteSource &) {}); }), expected);
            }
        }
    }
}

TEST(HostileFiles, LoadHistoryAndVerificationRefuseAJournalOrDayFileThatIsNoFile)
{
    for (const HostileFile &hostile : hostileFiles()) {
        SCOPED_TRACE(hostile.name);
        const QString what = QLatin1String(hostile.what);
        {
            // A load that makes the day's file journals it first.
            TempDataDir dir;
            const QString journal = QDir(dir.path()).filePath(QStringLiteral("20261222.history"));
            ASSERT_TRUE(hostile.make(journal));
            const QString message = failure([&] { loadDay(dir.store(), kDay); });
            EXPECT_TRUE(message.contains(QStringLiteral("%1: is %2, not a journal").arg(journal, what)))
                << message.toStdString();
            EXPECT_FALSE(dir.exists(kDay)) << "the day file was made without its journal entry";
            EXPECT_EQ(failure([&] { verifyDayFile(*diskFiles(), dir.fileOf(kDay)); }),
                      QStringLiteral("%1: is %2, not a journal").arg(journal, what));
            EXPECT_EQ(failure([&] { dayFileAsOf(*diskFiles(), dir.fileOf(kDay), QDateTime::currentDateTimeUtc()); }),
                      QStringLiteral("%1: is %2, not a journal").arg(journal, what));
        }
        {
            // A journal as a load leaves it, beside a day file that is no file.
            TempDataDir dir;
            loadDay(dir.store(), kDay);
            ASSERT_TRUE(QFile::remove(dir.fileOf(kDay)));
            ASSERT_TRUE(hostile.make(dir.fileOf(kDay)));
            EXPECT_EQ(failure([&] { verifyDayFile(*diskFiles(), dir.fileOf(kDay)); }),
                      QStringLiteral("%1: is %2, not a day file").arg(dir.fileOf(kDay), what));
            EXPECT_EQ(failure([&] { fileSha256Hex(*diskFiles(), dir.fileOf(kDay)); }),
                      QStringLiteral("%1: is %2, not a day file").arg(dir.fileOf(kDay), what));
            // The load keeps its own refusal of a day file that is no file.
            EXPECT_TRUE(
                failure([&] { loadDay(dir.store(), kDay); }).startsWith(dir.fileOf(kDay) + QStringLiteral(": ")));
        }
    }
}
