// The tool and the data directory's lock: a lock file that names no live
// holder is taken over and the tool writes; one that cannot be replaced, or
// a live holder, leaves every write in memory; a lock file that comes to
// name another live holder ends a range; SIGINT, SIGTERM, SIGHUP and a
// reader that goes away (SIGPIPE) end a run as its own end does.

#include "toolrun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <csignal>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace kv;
using namespace kv::test;

namespace {

const QByteArray kInMemory = "; everything was derived in memory and no file of it was written\n";

void writeLockFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The lock is gone and only whole day and summary files (and the days'
// journals) are left.
void expectOnlyWholeDayFiles(const StationCopy &station)
{
    static const QRegularExpression dayFile(QStringLiteral("^\\d{8}\\.(dat|txt|history)$"));
    for (const QString &name : QDir(station.path()).entryList(QDir::Files | QDir::Hidden | QDir::System))
        EXPECT_TRUE(dayFile.match(name).hasMatch()) << name.toStdString();
}

// The codes of every date from `from` to 2026-12-22: for a range from
// June, more than a pipe holds, so the tool soon waits on a pipe that is
// not read.
QStringList longListing(const StationCopy &station, const QString &from)
{
    QStringList arguments = station.args(from, QStringLiteral("codes"));
    arguments.replace(arguments.indexOf(QStringLiteral("--date")), QStringLiteral("--from"));
    arguments << QStringLiteral("--to") << QStringLiteral("2026-12-22");
    return arguments;
}

struct ToolLockCase {
    const char *name;
    std::function<void(const QString &lockPath)> make;
    bool writes;
    const char *notice; // after "kestrovane-report: " and the path it names
};

} // namespace

TEST(ReportLock, WritesOnlyWhileTheLockFileNamesIt)
{
    const ToolLockCase cases[] = {
        {"empty", [](const QString &lock) { writeLockFile(lock, {}); }, true,
         " named no live holder (it was empty) and was taken over\n"},
        {"a dangling symbolic link",
         [](const QString &lock) { ASSERT_TRUE(QFile::link(lock + QStringLiteral(".gone"), lock)); }, true,
         " named no live holder (it was a symbolic link to nothing) and was taken over\n"},
        {"a directory", [](const QString &lock) { ASSERT_TRUE(QDir().mkdir(lock)); }, false,
         " is a directory, not a lock file"},
        {"a holder on another computer",
         [](const QString &lock) { writeLockFile(lock, "4321\nkestrovane\ntower-pc\n"); }, false,
         " is in use by process 4321 (kestrovane) on host tower-pc"},
    };
    StationCopy free;
    const ToolRun written = runTool(free.args(QStringLiteral("2026-12-22"), QStringLiteral("remarks")));
    ASSERT_EQ(written.exitCode, 0) << written.err.toStdString();
    for (const ToolLockCase &c : cases) {
        SCOPED_TRACE(c.name);
        StationCopy station;
        const QString lock = QDir(station.path()).filePath(QStringLiteral("kestrovane.lock"));
        c.make(lock);
        const QMap<QString, QByteArray> before = snapshotFiles(station.path());
        const ToolRun run = runTool(station.args(QStringLiteral("2026-12-22"), QStringLiteral("remarks")));
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out, written.out);
        const QByteArray err = QByteArray(run.err).replace(station.path().toUtf8(), "DIR");
        if (c.writes) {
            EXPECT_EQ(err, "kestrovane-report: the lock file DIR/kestrovane.lock" + QByteArray(c.notice));
            EXPECT_NE(snapshotFiles(station.path()), before) << "the missing days were made";
            EXPECT_FALSE(QFile::exists(lock) || QFileInfo(lock).isSymLink()) << "let go at the end";
        } else {
            EXPECT_TRUE(err.startsWith("kestrovane-report: the data directory DIR ")) << err.toStdString();
            EXPECT_TRUE(err.contains(c.notice)) << err.toStdString();
            EXPECT_TRUE(err.endsWith(kInMemory)) << err.toStdString();
            EXPECT_EQ(snapshotFiles(station.path()), before);
        }
    }
}

TEST(ReportLock, EndingSignalsEndARunAsItsOwnEndDoes)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        StationCopy station;
        // The tool makes every day file of the range and soon waits on the
        // full pipe, which this test does not read: the signal finds it there
        // or on the way.
        QProcess tool;
        tool.start(reportToolPath(), longListing(station, QStringLiteral("2026-06-01")));
        ASSERT_TRUE(tool.waitForReadyRead(20000));
        ASSERT_TRUE(QFile::exists(QDir(station.path()).filePath(QStringLiteral("kestrovane.lock"))));
        ASSERT_EQ(::kill(static_cast<pid_t>(tool.processId()), signal), 0);
        ASSERT_TRUE(tool.waitForFinished(20000));
        EXPECT_EQ(tool.exitStatus(), QProcess::CrashExit);
        EXPECT_EQ(tool.exitCode(), signal);
        EXPECT_EQ(tool.readAllStandardError(), QByteArray()) << "no failure is reported for the cut output";
        expectOnlyWholeDayFiles(station);
    }
}

TEST(ReportLock, ReaderThatGoesAwayEndsARunAsTheOtherSignalsDo)
{
    // As `kestrovane-report ... | head -1`: here the reader is gone before
    // the first line, so every write of the listing meets a broken pipe.
    StationCopy station;
    const QStringList arguments = longListing(station, QStringLiteral("2026-12-01"));
    QProcess tool;
    tool.setChildProcessModifier([] {
        int fds[2];
        if (::pipe(fds) == 0) {
            ::close(fds[0]);
            ::dup2(fds[1], STDOUT_FILENO);
            ::close(fds[1]);
        }
    });
    tool.start(reportToolPath(), arguments);
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(tool.exitCode(), SIGPIPE);
    EXPECT_EQ(tool.readAllStandardError(), QByteArray());
    EXPECT_TRUE(QFile::exists(QDir(station.path()).filePath(QStringLiteral("20261201.dat")))) << "it ran";
    expectOnlyWholeDayFiles(station);
}

TEST(ReportLock, RangeEndsWhereTheLockFileNamesAnotherLiveHolder)
{
    // Through a second mount of the data directory, where the system's lock
    // is not seen, another program took the lock file over: this test
    // stands in for it, a live process of the program the file names.
    StationCopy station;
    const QStringList arguments = longListing(station, QStringLiteral("2026-06-01"));
    QProcess tool;
    tool.start(reportToolPath(), arguments);
    // It soon waits on the full pipe, which this test reads only later.
    ASSERT_TRUE(tool.waitForReadyRead(20000));
    const QString lock = QDir(station.path()).filePath(QStringLiteral("kestrovane.lock"));
    ASSERT_TRUE(QFile::remove(lock));
    const QByteArray other = QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                             QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget().section('/', -1).toUtf8() +
                             '\n' + QSysInfo::machineHostName().toUtf8() + '\n';
    writeLockFile(lock, other);
    const QMap<QString, QByteArray> before = snapshotFiles(station.path());
    QByteArray out;
    while (tool.state() != QProcess::NotRunning) {
        tool.waitForReadyRead(1000);
        out += tool.readAllStandardOutput();
    }
    out += tool.readAllStandardOutput();
    EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tool.exitCode(), 1);
    const QByteArray err = tool.readAllStandardError().replace(station.path().toUtf8(), "DIR");
    static const QRegularExpression ended(QStringLiteral(
        "^kestrovane-report: another program now writes to the data directory DIR: process \\d+ \\(\\S+\\) on host "
        "\\S+; the listing ends before (2026-\\d\\d-\\d\\d), and nothing more was written\n$"));
    const QRegularExpressionMatch match = ended.match(QString::fromUtf8(err));
    ASSERT_TRUE(match.hasMatch()) << err.toStdString();
    EXPECT_FALSE(out.contains("# " + match.captured(1).toUtf8())) << "the range ends there";
    EXPECT_FALSE(out.contains("# 2026-12-22"));
    // The other's lock file and every day file there stay as they were
    // (the date in hand when the lock file changed may still have made its
    // missing day, which replaces nothing).
    const QMap<QString, QByteArray> after = snapshotFiles(station.path());
    static const QRegularExpression kept(QStringLiteral("^(\\d{8}\\.dat|kestrovane\\.lock)$"));
    for (auto file = before.begin(); file != before.end(); ++file) {
        if (kept.match(file.key()).hasMatch()) {
            EXPECT_EQ(after.value(file.key()), file.value()) << file.key().toStdString();
        }
    }
    EXPECT_EQ(after.value(QStringLiteral("kestrovane.lock")), other);
}
