// --read-only, and the tool while another program holds the data directory:
// the same lists as a run that writes, and not one byte changed on disk.

#include "toolrun.h"

#include "lock/datadirlock.h"
#include "support/records.h"
#include "support/sanitizers.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <optional>
#include <sys/resource.h>
#include <unistd.h>

using namespace kv;
using namespace kv::test;

namespace {

// The stored station with missing days before the 20th, a repeated record
// on the 21st and a damaged last record on the 22nd.
class DamagedStation : public StationCopy {
public:
    DamagedStation()
    {
        // Nil at 01:00, then a code string of 14 digits.
        writeRaw(QDate(2026, 12, 22), "2\r\n" + dayBytes({nilAt(60)}).mid(3) + "\"10000000000100\",120\r\n");
    }

    QStringList rangeArgs(const QString &from, const QString &to, const QString &view) const
    {
        QStringList arguments = args(from, view);
        arguments.replace(arguments.indexOf(QStringLiteral("--date")), QStringLiteral("--from"));
        return arguments << QStringLiteral("--to") << to;
    }
};

struct Case {
    const char *name;
    const char *from;
    const char *to;
    const char *view;
    QStringList more;
    int exitCode;
};

const QList<Case> &cases()
{
    static const QList<Case> all = {
        // Missing days made, the repeat collapsed, then the damaged day fails the run.
        {"remarks up to the damaged day", "2026-12-19", "2026-12-22", "remarks", {}, 1},
        {"summary files", "2026-12-19", "2026-12-21", "summary", {}, 0},
        // Long enough that the dates behind are let go of on the way.
        {"summary files of three weeks", "2026-12-01", "2026-12-21", "summary", {}, 0},
        {"codes as JSON", "2026-12-19", "2026-12-21", "codes", {"--format", "json"}, 0},
    };
    return all;
}

QStringList argumentsOf(const DamagedStation &station, const Case &c)
{
    return station.rangeArgs(QLatin1String(c.from), QLatin1String(c.to), QLatin1String(c.view)) + c.more;
}

// A run's standard error with its data directory's path put in the place of another's.
QByteArray errorAsIn(const ToolRun &run, const QString &from, const QString &to)
{
    return QByteArray(run.err).replace(from.toUtf8(), to.toUtf8());
}

// What a writing run's standard error says when nothing may be written: the
// repair of a damaged last record was made in memory only, and no copy kept.
QByteArray asReadOnly(const QByteArray &writingError)
{
    static const QRegularExpression repairOnDisk(
        QStringLiteral("\\. The day file was saved with (the \\d+ records? before it)\\. "
                       "The file as it was is kept as [^\\n]*\\.damaged\\.$"),
        QRegularExpression::MultilineOption);
    return QString::fromUtf8(writingError)
        .replace(repairOnDisk, QStringLiteral(". Read without it, the day has \\1; "
                                              "nothing was written to the data directory."))
        .toUtf8();
}

} // namespace

TEST(ReportReadOnly, ListsWhatAWritingRunListsAndChangesNoByte)
{
    for (const Case &c : cases()) {
        SCOPED_TRACE(c.name);
        DamagedStation writing;
        const QMap<QString, QByteArray> writingBefore = snapshotFiles(writing.path());
        const ToolRun written = runTool(argumentsOf(writing, c));
        EXPECT_EQ(written.exitCode, c.exitCode) << written.err.toStdString();
        // The writing run made files, collapsed and repaired: there was something to keep off the disk.
        EXPECT_NE(snapshotFiles(writing.path()), writingBefore);

        DamagedStation reading;
        const QMap<QString, QByteArray> before = snapshotFiles(reading.path());
        const ToolRun read = runTool(argumentsOf(reading, c) << QStringLiteral("--read-only"));
        EXPECT_EQ(read.exitCode, c.exitCode);
        EXPECT_EQ(read.out, written.out);
        EXPECT_EQ(errorAsIn(read, reading.path(), writing.path()), asReadOnly(written.err));
        EXPECT_EQ(snapshotFiles(reading.path()), before);
    }
}

TEST(ReportReadOnly, PrintsTheReportWithoutWritingTheDataDirectory)
{
    DamagedStation station;
    QTemporaryDir outputs;
    const QString pdf = QDir(outputs.path()).filePath(QStringLiteral("summary.pdf"));
    const QMap<QString, QByteArray> before = snapshotFiles(station.path());
    RunSetup setup;
    setup.environment.remove(QStringLiteral("DISPLAY"));
    const ToolRun run = runTool(station.args(QStringLiteral("2026-12-21"), QStringLiteral("summary"))
                                    << QStringLiteral("--read-only") << QStringLiteral("--pdf") << pdf,
                                setup);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_GT(QFile(pdf).size(), 0);
    EXPECT_EQ(snapshotFiles(station.path()), before);
}

TEST(ReportReadOnly, WhileAnotherProgramHoldsTheDirectoryNothingIsWritten)
{
    for (const Case &c : cases()) {
        SCOPED_TRACE(c.name);
        DamagedStation free;
        const ToolRun written = runTool(argumentsOf(free, c));
        EXPECT_FALSE(QFile::exists(QDir(free.path()).filePath(QStringLiteral("kestrovane.lock"))))
            << "the lock is let go at the end of the run";

        DamagedStation held;
        DataDirLock otherProgram(held.path());
        ASSERT_TRUE(otherProgram.tryLock());
        const QMap<QString, QByteArray> before = snapshotFiles(held.path());
        const ToolRun read = runTool(argumentsOf(held, c));
        EXPECT_EQ(read.exitCode, c.exitCode);
        EXPECT_EQ(read.out, written.out);
        // One line says why nothing was written; the rest is what the writing run said.
        const QByteArray notice = QStringLiteral("kestrovane-report: the data directory %1 is in use by process %2")
                                      .arg(held.path())
                                      .arg(::getpid())
                                      .toUtf8();
        ASSERT_TRUE(read.err.startsWith(notice)) << read.err.toStdString();
        const qsizetype noticeEnd = read.err.indexOf('\n') + 1;
        EXPECT_TRUE(
            read.err.left(noticeEnd).endsWith("; everything was derived in memory and no file of it was written\n"))
            << read.err.toStdString();
        ToolRun rest = read;
        rest.err = read.err.mid(noticeEnd);
        EXPECT_EQ(errorAsIn(rest, held.path(), free.path()), asReadOnly(written.err));
        EXPECT_EQ(snapshotFiles(held.path()), before);
    }
}

TEST(ReportReadOnly, CenturiesOfMissingDaysTakeNoMoreMemoryThanOneDate)
{
    if (kAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer reserves address space beyond any limit";
    // Every day of the range is missing, so a read-only run makes each one
    // in memory; what it keeps for the dates behind must go, else a century
    // (36,500 dates) takes some 25 MB more than one date.
    QTemporaryDir empty;
    const auto listsWithin = [&](const QStringList &dates, long megabytes) {
        RunSetup setup;
        setup.standardOutputFile = QStringLiteral("/dev/null");
        setup.inChild = [megabytes] {
            const rlim_t bytes = static_cast<rlim_t>(megabytes) * 1024 * 1024;
            const rlimit limit{bytes, bytes};
            ::setrlimit(RLIMIT_AS, &limit);
        };
        QStringList arguments{QStringLiteral("--data-dir"), empty.path(), QStringLiteral("--now"),
                              QStringLiteral("1100-01-01T12:00:00"), QStringLiteral("--read-only")};
        return runTool(arguments << dates << QStringLiteral("remarks"), setup).exitCode == 0;
    };
    const QStringList oneDate{QStringLiteral("--date"), QStringLiteral("1000-01-01")};
    long fails = 8;
    long lists = 4096;
    if (!listsWithin(oneDate, lists))
        GTEST_SKIP() << "the tool does not run within " << lists << " MB of address space here";
    while (lists - fails > 1) {
        const long middle = (fails + lists) / 2;
        (listsWithin(oneDate, middle) ? lists : fails) = middle;
    }
    const QStringList range{QStringLiteral("--from"), QStringLiteral("1000-01-01"), QStringLiteral("--to"),
                            QStringLiteral("1100-01-01")};
    EXPECT_TRUE(listsWithin(range, lists + 8)) << "one date lists within " << lists << " MB";
}

namespace {

// Every file of a directory made 0444 and the directory 0555, for as long
// as this lives.
class ReadOnlyByPermissions {
public:
    explicit ReadOnlyByPermissions(const QString &dir) : m_dir(dir)
    {
        for (const QString &name : QDir(dir).entryList(QDir::Files))
            QFile::setPermissions(QDir(dir).filePath(name), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                       QFile::ReadOther | QFile::ExeOther);
    }
    ~ReadOnlyByPermissions() { QFile::setPermissions(m_dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); }
    ReadOnlyByPermissions(const ReadOnlyByPermissions &) = delete;
    ReadOnlyByPermissions &operator=(const ReadOnlyByPermissions &) = delete;

private:
    QString m_dir;
};

// A second view of a directory, mounted read-only, for as long as this
// lives; where the machine does not allow the mount, why() says so.
class ReadOnlyBindMount {
public:
    explicit ReadOnlyBindMount(const QString &dir)
    {
        m_point = m_mounts.filePath(QStringLiteral("ro"));
        QDir().mkdir(m_point);
        m_mounted = mount({QStringLiteral("--bind"), dir, m_point});
        if (m_mounted && !mount({QStringLiteral("-o"), QStringLiteral("remount,bind,ro"), m_point})) {
            m_why = QStringLiteral("the bind mount cannot be made read-only here");
        } else if (!m_mounted) {
            m_why = QStringLiteral("no bind mount may be made here");
        }
    }
    ~ReadOnlyBindMount()
    {
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {m_point});
    }
    ReadOnlyBindMount(const ReadOnlyBindMount &) = delete;
    ReadOnlyBindMount &operator=(const ReadOnlyBindMount &) = delete;

    QString path() const { return m_point; }
    QString why() const { return m_why; }

private:
    static bool mount(const QStringList &arguments)
    {
        QProcess process;
        process.start(QStringLiteral("mount"), arguments);
        return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    }

    QTemporaryDir m_mounts;
    QString m_point;
    bool m_mounted = false;
    QString m_why;
};

// The stored station's days, with the repeat on the 21st that a load collapses.
QStringList dayArgs(const QString &dataDir, bool readOnly)
{
    QStringList arguments{QStringLiteral("--data-dir"), dataDir,
                          QStringLiteral("--now"),      QStringLiteral("2026-12-22T12:00:00"),
                          QStringLiteral("--from"),     QStringLiteral("2026-12-19"),
                          QStringLiteral("--to"),       QStringLiteral("2026-12-21"),
                          QStringLiteral("remarks")};
    if (readOnly)
        arguments << QStringLiteral("--read-only");
    return arguments;
}

// What those days list where the run may write (and collapses the repeat on disk).
QByteArray writingRunListing()
{
    StationCopy writable;
    const ToolRun written = runTool(dayArgs(writable.path(), false));
    EXPECT_EQ(written.exitCode, 0) << written.err.toStdString();
    EXPECT_FALSE(written.out.isEmpty());
    return written.out;
}

} // namespace

TEST(ReportReadOnly, ReadOnlyFilesAndDirectoryAreListedWithoutAWriteBeingTried)
{
    StationCopy archive;
    const QMap<QString, QByteArray> before = snapshotFiles(archive.path());
    const ReadOnlyByPermissions readOnly(archive.path());
    const ToolRun read = runTool(dayArgs(archive.path(), true));
    EXPECT_EQ(read.exitCode, 0);
    EXPECT_EQ(read.err, QByteArray());
    EXPECT_EQ(read.out, writingRunListing());
    EXPECT_EQ(snapshotFiles(archive.path()), before);
}

TEST(ReportReadOnly, WithoutReadOnlyAReadOnlyDirectoryIsSaidSoAndWorkedInMemory)
{
    StationCopy archive;
    const QMap<QString, QByteArray> before = snapshotFiles(archive.path());
    std::optional<ReadOnlyByPermissions> permissions;
    std::optional<ReadOnlyBindMount> mount;
    QString dataDir = archive.path();
    if (::geteuid() == 0) {
        // Permissions do not stop root: a read-only mount does.
        mount.emplace(archive.path());
        if (!mount->why().isEmpty())
            GTEST_SKIP() << "running as root, and " << mount->why().toStdString();
        dataDir = mount->path();
    } else {
        permissions.emplace(archive.path());
    }
    const ToolRun read = runTool(dayArgs(dataDir, false));
    EXPECT_EQ(read.exitCode, 0);
    EXPECT_EQ(read.out, writingRunListing());
    // One line says why nothing was written.
    EXPECT_EQ(read.err.count('\n'), 1) << read.err.toStdString();
    const QByteArray notice = "kestrovane-report: the data directory " + dataDir.toUtf8() +
                              " cannot be locked: " + dataDir.toUtf8() + "/kestrovane.lock cannot be made: " +
                              (mount ? "the data directory is read-only" : "permission denied") +
                              "; everything was derived in memory and no file of it was written\n";
    EXPECT_EQ(read.err, notice) << read.err.toStdString();
    EXPECT_EQ(snapshotFiles(archive.path()), before);
}
