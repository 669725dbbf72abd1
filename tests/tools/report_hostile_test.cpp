// The tool on a data directory where a journal or a day file is a FIFO, a
// link to /dev/zero, a socket or a directory: every view ends at once with
// the file named and what it is (a hang is failed by the test's timeout).

#include "toolrun.h"

#include "journal/journalentry.h"
#include "store/daylog.h"
#include "support/hostilefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace kv;
using namespace kv::test;

namespace {

const QDate kDay(2026, 12, 22);

QStringList argsOf(const TempDataDir &dir, const QString &view)
{
    return {QStringLiteral("--data-dir"),
            dir.path(),
            QStringLiteral("--now"),
            QStringLiteral("2026-12-22T12:00:00"),
            QStringLiteral("--date"),
            QStringLiteral("2026-12-22"),
            view};
}

} // namespace

TEST(ReportHostileFiles, SummaryFileThatIsNoFileIsNamedAndNotWrittenThrough)
{
    for (const HostileFile &hostile : hostileFiles()) {
        SCOPED_TRACE(hostile.name);
        TempDataDir dir;
        const QString summary = QDir(dir.path()).filePath(QStringLiteral("20261222.txt"));
        ASSERT_TRUE(hostile.make(summary));
        const ToolRun run = runTool(argsOf(dir, QStringLiteral("summary")));
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.startsWith("kestrovane-report: " + summary.toUtf8() + ": ")) << run.err.toStdString();
        EXPECT_EQ(QFileInfo(summary).isFile(), false);
    }
}

TEST(ReportHostileFiles, JournalOrDayFileThatIsNoFileEndsEveryViewNamingIt)
{
    for (const HostileFile &hostile : hostileFiles()) {
        SCOPED_TRACE(hostile.name);
        const QString what = QLatin1String(hostile.what);
        {
            TempDataDir dir;
            const QString journal = journalPathOf(dir.fileOf(kDay));
            ASSERT_TRUE(hostile.make(journal));
            const QByteArray
                line = QStringLiteral("kestrovane-report: %1: is %2, not a journal\n").arg(journal, what).toUtf8();
            for (const char *view : {"history", "verify"}) {
                SCOPED_TRACE(view);
                const ToolRun run = runTool(argsOf(dir, QLatin1String(view)));
                EXPECT_EQ(run.exitCode, 1);
                EXPECT_EQ(run.err, line);
            }
            // The load that makes the day's file journals it first.
            const ToolRun remarks = runTool(argsOf(dir, QStringLiteral("remarks")));
            EXPECT_EQ(remarks.exitCode, 1);
            EXPECT_TRUE(remarks.err.contains(line.mid(19).chopped(1))) << remarks.err.toStdString();
            EXPECT_FALSE(QFile::exists(QDir(dir.path()).filePath(QStringLiteral("kestrovane.lock"))));
        }
        {
            TempDataDir dir;
            loadDay(dir.store(), kDay); // a journal as a load leaves it
            ASSERT_TRUE(QFile::remove(dir.fileOf(kDay)));
            ASSERT_TRUE(hostile.make(dir.fileOf(kDay)));
            for (const char *view : {"history", "verify"}) {
                SCOPED_TRACE(view);
                const ToolRun run = runTool(argsOf(dir, QLatin1String(view)));
                EXPECT_EQ(run.exitCode, 1);
                EXPECT_TRUE(run.err.endsWith(QStringLiteral("kestrovane-report: %1: is %2, not a day file\n")
                                                 .arg(dir.fileOf(kDay), what)
                                                 .toUtf8()))
                    << run.err.toStdString();
            }
        }
    }
}
