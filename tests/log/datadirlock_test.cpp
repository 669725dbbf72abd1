/*
 * Checks that a data directory has one holder at a time, marked by the file kestrovane.lock. A
 * lock is tried against a live holder, against a file left by a dead process and in a directory
 * that does not exist. holder() names who is in the way and problem() says why locking is
 * impossible, so a refusal fills one and leaves the other empty.
 */
#include "log/datadirlock.h"

#include "support/tempdatadir.h"

#include <QFileInfo>
#include <QSysInfo>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kv;
using namespace kv::test;

TEST(DataDirLock, SecondHolderIsRefusedAndToldWhoHoldsIt)
{
    TempDataDir dir;
    // A pointer lets the test destroy the first holder midway and see the second succeed.
    auto first = std::make_unique<DataDirLock>(dir.path());
    ASSERT_TRUE(first->tryLock());
    EXPECT_EQ(QFileInfo(first->lockFilePath()).fileName(), QStringLiteral("kestrovane.lock"));
    EXPECT_TRUE(QFileInfo::exists(dir.path() + QStringLiteral("/kestrovane.lock")));

    DataDirLock second(dir.path());
    EXPECT_FALSE(second.tryLock());
    EXPECT_FALSE(second.tryLock(50)); // waiting a little changes nothing while the holder lives
    EXPECT_EQ(second.problem(), QString());
    const QString holder = second.holder();
    EXPECT_TRUE(holder.startsWith(QStringLiteral("process %1").arg(::getpid()))) << holder.toStdString();
    EXPECT_TRUE(holder.endsWith(QStringLiteral(" on host ") + QSysInfo::machineHostName())) << holder.toStdString();

    first.reset(); // released with its owner
    EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/kestrovane.lock")));
    EXPECT_TRUE(second.tryLock());
}

TEST(DataDirLock, LockLeftByADeadProcessIsTakenOver)
{
    TempDataDir dir;
    // The child ends through _exit, so its lock's destructor never runs; the exit status tells
    // whether it had the lock.
    const pid_t child = ::fork();
    if (child == 0) {
        // Takes the lock and dies without letting go: the file stays behind.
        DataDirLock lock(dir.path());
        ::_exit(lock.tryLock() ? 0 : 1);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    // Reaps the child, so that its number no longer belongs even to a zombie.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(QFileInfo::exists(dir.path() + QStringLiteral("/kestrovane.lock")));

    DataDirLock lock(dir.path());
    // Must come before tryLock, after which the holder is this process.
    EXPECT_EQ(lock.holder(), QString()) << "a dead process holds nothing";
    EXPECT_TRUE(lock.tryLock());
    EXPECT_TRUE(lock.takenOver().contains(QStringLiteral("(process %1").arg(child))) << lock.takenOver().toStdString();
    EXPECT_TRUE(lock.holder().startsWith(QStringLiteral("process %1").arg(::getpid())));
}

TEST(DataDirLock, UnwritableDirectoryIsAProblemNotAHolder)
{
    TempDataDir dir;
    // The path was never created, so the lock file cannot be made.
    DataDirLock lock(dir.path() + QStringLiteral("/nowhere"));
    EXPECT_FALSE(lock.tryLock());
    EXPECT_EQ(lock.holder(), QString());
    EXPECT_FALSE(lock.problem().isEmpty());
}
