// The data directory's lock where the system says no: a full disk, a
// read-only mount, a stale lock file of another user that this user may
// not remove. Each is reported with its cause, never as another program.
// And a lock file naming another user's live process, which this user may
// not look into: judged by what every user may read of it.

#include "childprocess.h"
#include "syscallfaults.h"

#include "lock/datadirlock.h"
#include "support/tempdatadir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <QDateTime>
#include <QSysInfo>
#include <csignal>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <sys/mount.h>
#include <unistd.h>

using namespace kv;
using namespace kv::test;

namespace {

const QString kSkipped = QStringLiteral("skipped: ");

// Tries the lock in the child; its problem, or what else happened.
QString lockProblem(const QString &dataDir)
{
    DataDirLock lock(dataDir);
    if (lock.tryLock())
        return QStringLiteral("locked");
    if (!lock.holder().isEmpty())
        return QStringLiteral("held by ") + lock.holder();
    return lock.problem();
}

} // namespace

TEST(LockFaults, FullDiskGivesTheCauseAndLeavesNoLockFile)
{
    const auto expected = [](const QString &dir, int error) {
        return QStringLiteral("%1/kestrovane.lock cannot be made: %2")
            .arg(dir, QString::fromLocal8Bit(std::strerror(error)));
    };
    {
        TempDataDir dir;
        const InjectedFaults full(dir.path(), SyscallFault::ShortWritesThenFull);
        EXPECT_EQ(lockProblem(dir.path()), expected(dir.path(), ENOSPC));
        EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/kestrovane.lock")));
    }
    {
        TempDataDir dir;
        ChildLimits limits;
        limits.maxFileBytes = 4; // fewer than the lock file's first line
        const ChildResult result = runInChild(limits, [&] { return lockProblem(dir.path()); });
        ASSERT_TRUE(result.ran) << result.setupError.toStdString();
        EXPECT_EQ(result.message, expected(dir.path(), EFBIG));
        EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/kestrovane.lock")));
    }
}

TEST(LockFaults, ReadOnlyMountSaysTheDataDirectoryIsReadOnly)
{
    TempDataDir dir;
    const ChildResult result = runInChild({}, [&]() -> QString {
        // A mount of its own, seen by this child only.
        const QByteArray path = QFile::encodeName(dir.path());
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("kv-read-only", path.constData(), "tmpfs", MS_RDONLY, nullptr) != 0)
            return kSkipped + QString::fromLocal8Bit(std::strerror(errno));
        return lockProblem(dir.path());
    });
    ASSERT_TRUE(result.ran) << result.setupError.toStdString();
    if (result.message.startsWith(kSkipped))
        GTEST_SKIP() << "no read-only mount can be made here: " << result.message.toStdString();
    EXPECT_EQ(result.message,
              QStringLiteral("%1/kestrovane.lock cannot be made: the data directory is read-only").arg(dir.path()));
}

TEST(LockFaults, StaleLockFileOfAnotherUserIsReportedNotTakenForAHolder)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to leave root's lock file in a shared directory for another user";
    TempDataDir dir;
    // A shared directory where only a file's owner may remove it, and
    // root's lock file from a run that died.
    const QByteArray native = QFile::encodeName(dir.path());
    ASSERT_EQ(::chmod(native.constData(), 01777), 0);
    QFile stale(dir.path() + QStringLiteral("/kestrovane.lock"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("");
    stale.close();

    ChildLimits limits;
    limits.asObserver = true;
    const ChildResult result = runInChild(limits, [&] { return lockProblem(dir.path()); });
    ASSERT_TRUE(result.ran) << result.setupError.toStdString();
    EXPECT_EQ(result.message, QStringLiteral("%1/kestrovane.lock cannot be replaced: it belongs to user root, and "
                                             "this user may not remove it")
                                  .arg(dir.path()));
    EXPECT_TRUE(QFileInfo::exists(stale.fileName()));

    // Where that user may remove it, it is taken over like any stale lock.
    ASSERT_EQ(::chmod(native.constData(), 0777), 0);
    const ChildResult again = runInChild(limits, [&] { return lockProblem(dir.path()); });
    EXPECT_EQ(again.message, QStringLiteral("locked"));
}

namespace {

// A live process of root's that this test started, named as the system
// shows it to every user; another user cannot look at its program's file.
struct RootsProcess {
    pid_t pid = -1;
    explicit RootsProcess(const char *name)
    {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        pid = ::fork();
        if (pid == 0) {
            ::prctl(PR_SET_NAME, name);
            (void)::write(ready[1], "r", 1);
            for (;;)
                ::pause();
        }
        char c = 0;
        if (pid < 0 || ::read(ready[0], &c, 1) != 1)
            pid = -1;
        ::close(ready[0]);
        ::close(ready[1]);
    }
    ~RootsProcess()
    {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
};

// Tries the lock in the child; the line of a takeover, or who holds it.
QString lockOutcome(const QString &dataDir)
{
    DataDirLock lock(dataDir);
    if (lock.tryLock())
        return lock.takenOver();
    return QStringLiteral("held by ") + lock.holder();
}

} // namespace

TEST(LockFaults, LockFileNamingAnotherUsersLiveProcessIsJudgedByWhatEveryUserMayRead)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to start a process that another user may not look into";
    const RootsProcess sleeper("sleep");
    const RootsProcess namesake("kestrovane");
    ASSERT_GT(sleeper.pid, 0);
    ASSERT_GT(namesake.pid, 0);
    const QString host = QSysInfo::machineHostName();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    struct Case {
        const char *name;
        pid_t pid;
        QDateTime written; // the lock file's time
        QString outcome;   // how the line begins after the lock file's path
    };
    const Case cases[] = {
        {"another program under the number", sleeper.pid, now,
         QStringLiteral(" named no live holder (process %1 (kestrovane) on host %2 has ended; that number is "
                        "another program's now) and was taken over")
             .arg(sleeper.pid)
             .arg(host)},
        {"a process of that name that started after the lock file was written", namesake.pid, now.addSecs(-30),
         QStringLiteral(" named no live holder (process %1 (kestrovane) on host %2 has ended; that number is a "
                        "process's now that started after the lock file was written) and was taken over")
             .arg(namesake.pid)
             .arg(host)},
        {"a process of that name that started before", namesake.pid, now.addSecs(5),
         QStringLiteral("held by process %1 (kestrovane) on host %2").arg(namesake.pid).arg(host)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempDataDir dir;
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
        const QString path = dir.path() + QStringLiteral("/kestrovane.lock");
        QFile lockFile(path);
        ASSERT_TRUE(lockFile.open(QIODevice::WriteOnly));
        lockFile.write(QByteArray::number(c.pid) + "\nkestrovane\n" + host.toUtf8() + '\n');
        ASSERT_TRUE(lockFile.flush());
        ASSERT_TRUE(lockFile.setFileTime(c.written, QFileDevice::FileModificationTime));
        lockFile.close();

        ChildLimits limits;
        limits.asObserver = true;
        const ChildResult result = runInChild(limits, [&] { return lockOutcome(dir.path()); });
        ASSERT_TRUE(result.ran) << result.setupError.toStdString();
        const QString expected = c.outcome.startsWith(QLatin1String("held by"))
                                     ? c.outcome
                                     : QStringLiteral("the lock file %1%2").arg(path, c.outcome);
        EXPECT_EQ(result.message.toStdString(), expected.toStdString());
    }
}
