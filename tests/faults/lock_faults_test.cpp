// The data directory's lock where the system says no: a full disk, a
// read-only mount, a stale lock file of another user that this user may
// not remove. Each is reported with its cause, never as another program.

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
#include <sched.h>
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
