/*
 * Tests how a data directory is kept to one holder at a time through its kestrovane.lock file. A
 * newcomer takes the lock, learns who holds it or learns what is wrong, and the tests tell these
 * apart by takenOver(), holder() and problem(). A holder whose file was disturbed either restores
 * it or must refuse to save, and a new holder may clear temporary files left by earlier saves.
 * Lock files are written by hand with lockNaming, and forked children serve as live and ended
 * processes, so the tests rely on /proc.
 */
#include "lock/datadirlock.h"
#include "lock/leftovertemporaries.h"

#include "dayfile/logerror.h"
#include "support/tempdatadir.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kv;
using namespace kv::test;

// Both locks belong to this one process, so the exclusion has to work between objects too, and the
// holder named to the second is this process itself.
TEST(DataDirLock, SecondHolderIsRefusedAndToldWhoHoldsIt)
{
    TempDataDir dir;
    // Held by pointer so that it can be destroyed midway, while the directory and the second lock
    // live on.
    auto first = std::make_unique<DataDirLock>(dir.path());
    ASSERT_TRUE(first->tryLock());
    EXPECT_EQ(QFileInfo(first->lockFilePath()).fileName(), QStringLiteral("kestrovane.lock"));
    EXPECT_TRUE(QFileInfo::exists(dir.path() + QStringLiteral("/kestrovane.lock")));

    DataDirLock second(dir.path());
    EXPECT_FALSE(second.tryLock());
    EXPECT_FALSE(second.tryLock(50)); // waiting a little changes nothing while the holder lives
    // An empty problem tells a directory in use from one that cannot be locked at all.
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
    // The child must leave through _exit, which runs no destructors and none of the test program's
    // shutdown. Its exit status is the only way it reports whether it got the lock.
    const pid_t child = ::fork();
    if (child == 0) {
        // Takes the lock and dies without letting go: the file stays behind.
        DataDirLock lock(dir.path());
        ::_exit(lock.tryLock() ? 0 : 1);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    // Waiting also reaps the child; until then its number would still belong to a zombie process.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(QFileInfo::exists(dir.path() + QStringLiteral("/kestrovane.lock")));

    DataDirLock lock(dir.path());
    // Asked before tryLock, while the file still names the dead child.
    EXPECT_EQ(lock.holder(), QString()) << "a dead process holds nothing";
    EXPECT_TRUE(lock.tryLock());
    EXPECT_TRUE(lock.takenOver().contains(QStringLiteral("(process %1").arg(child))) << lock.takenOver().toStdString();
    EXPECT_TRUE(lock.holder().startsWith(QStringLiteral("process %1").arg(::getpid())));
}

TEST(DataDirLock, UnwritableDirectoryIsAProblemNotAHolder)
{
    TempDataDir dir;
    // The directory does not exist, so no lock file can be created in it. This is the reverse of a
    // held lock: a problem and no holder.
    DataDirLock lock(dir.path() + QStringLiteral("/nowhere"));
    EXPECT_FALSE(lock.tryLock());
    EXPECT_EQ(lock.holder(), QString());
    EXPECT_FALSE(lock.problem().isEmpty());
}

namespace {

// What may stand at kestrovane.lock when a program starts, and what the
// start makes of it.
enum class Outcome { TakenOver, Held, Refused };

// One row of the table: make prepares the lock path, and outcome decides in which of the lock's
// texts the words are looked for.
struct LockState {
    const char *name;
    // elsewhere is a second directory outside the data directory, where the targets of symbolic
    // links lie.
    std::function<void(const QString &lockPath, const QString &elsewhere)> make;
    Outcome outcome;
    const char *words; // in the takeover line, the holder or the problem
};

// Returns void because ASSERT_TRUE needs that; a failure ends only this function and not its
// caller. Opening with WriteOnly empties a file that is already there.
void writeLockFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Number, program and host, each on a line of its own. Number 4321 and host tower-pc give a file
// that is reported as "process 4321 (kestrovane) on host tower-pc". Some callers append a fourth
// line that stands for the start of the system.
QByteArray lockNaming(qint64 pid, const QString &host, const QByteArray &program = "kestrovane")
{
    return QByteArray::number(pid) + '\n' + program + '\n' + host.toUtf8() + '\n';
}

// A live process of a known program for the length of the test.
struct SleepingProcess {
    // The fork happens in this initializer, so parent and child both enter the constructor's body:
    // the child becomes sleep or exits there, and the parent passes straight through.
    pid_t pid = ::fork();
    SleepingProcess()
    {
        if (pid == 0) {
            ::execlp("sleep", "sleep", "60", static_cast<char *>(nullptr));
            ::_exit(127);
        }
    }
    // Until it runs the program it was started for.
    void waitUntilItRunsSleep() const
    {
        // Between fork and exec the child still runs the test program, and a lock file naming
        // "sleep" would not match it. The wait ends after 500 rounds of 2 ms, about a second, even
        // if the program has not changed by then.
        const QString exe = QStringLiteral("/proc/%1/exe").arg(pid);
        for (int i = 0; i < 500 && !QFileInfo(exe).symLinkTarget().contains(QLatin1String("sleep")); ++i)
            ::usleep(2000);
    }
    ~SleepingProcess()
    {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
};

// The child is reaped before its number is returned, so the number does not even belong to a
// zombie.
pid_t endedProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// The functions in the list run after this one has returned, so they capture the host name and the
// process number by value.
QList<LockState> lockStates(pid_t sleeping)
{
    const QString here = QSysInfo::machineHostName();
    const QList<LockState> all = {
        {"empty (a power cut before it was written)",
         [](const QString &lock, const QString &) { writeLockFile(lock, {}); }, Outcome::TakenOver, "(it was empty)"},
        {"garbage", [](const QString &lock, const QString &) { writeLockFile(lock, "held, do not touch\n"); },
         Outcome::TakenOver, "(it named no process)"},
        {"NUL bytes", [](const QString &lock, const QString &) { writeLockFile(lock, QByteArray(24, '\0')); },
         Outcome::TakenOver, "(it named no process)"},
        {"pid -1", [here](const QString &lock, const QString &) { writeLockFile(lock, lockNaming(-1, here)); },
         Outcome::TakenOver, "(it named no process)"},
        {"a dangling symbolic link",
         [](const QString &lock, const QString &elsewhere) {
             // The link's target comes first, then the link itself. The target is never created,
             // which leaves the link dangling.
             ASSERT_TRUE(QFile::link(elsewhere + QStringLiteral("/gone"), lock));
         },
         Outcome::TakenOver, "(it was a symbolic link to nothing)"},
        {"a process that has ended",
         [here](const QString &lock, const QString &) { writeLockFile(lock, lockNaming(endedProcess(), here)); },
         Outcome::TakenOver, " has ended)"},
        {"a live process, but from before the computer last started",
         [here, sleeping](const QString &lock, const QString &) {
             // Number, program and host all fit a live process, so only the file's old date can
             // make this lock stale.
             writeLockFile(lock, lockNaming(sleeping, here, "sleep"));
             // ReadWrite keeps the contents just written, where WriteOnly would empty the file.
             // The time can be set only on an open file.
             QFile file(lock);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             ASSERT_TRUE(
                 file.setFileTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime));
         },
         Outcome::TakenOver, "(it was left from before the computer last started)"},
        {"a process that has ended, its number now another program's",
         [here, sleeping](const QString &lock, const QString &) { writeLockFile(lock, lockNaming(sleeping, here)); },
         Outcome::TakenOver, " has ended; that number is another program's now)"},
        {"a live holder",
         [here, sleeping](const QString &lock, const QString &) {
             // Naming the program that really runs under this number is what makes the holder
             // live; with the default name, the case above is taken over.
             writeLockFile(lock, lockNaming(sleeping, here, "sleep"));
         },
         Outcome::Held, "process "},
        {"a holder on another computer",
         [](const QString &lock, const QString &) {
             // The number says nothing about a process on this computer when the host differs, so
             // the lock counts as held whether or not 4321 runs here.
             writeLockFile(lock, lockNaming(4321, QStringLiteral("tower-pc")));
         },
         Outcome::Held, "process 4321 (kestrovane) on host tower-pc"},
        {"a holder on another start of a system of this name (a second machine)",
         [here](const QString &lock, const QString &) {
             // The same ended process without the fourth line would be taken over. A different
             // start of the system means the number cannot be looked up here, even though the host
             // name matches.
             writeLockFile(lock, lockNaming(endedProcess(), here) + "another-boot-id\n");
         },
         Outcome::Held, "process "},
        {"a directory", [](const QString &lock, const QString &) { ASSERT_TRUE(QDir().mkdir(lock)); }, Outcome::Refused,
         "kestrovane.lock is a directory, not a lock file"},
        {"a symbolic link to a file elsewhere",
         [](const QString &lock, const QString &elsewhere) {
             // The target has contents, so that writing through the link would show up in the
             // snapshot of elsewhere.
             writeLockFile(elsewhere + QStringLiteral("/notes.txt"), "the observer's notes\n");
             ASSERT_TRUE(QFile::link(elsewhere + QStringLiteral("/notes.txt"), lock));
         },
         Outcome::Refused, "kestrovane.lock is a symbolic link to "},
    };
    return all;
}

} // namespace

TEST(DataDirLock, LockFileThatNamesNoLiveHolderIsTakenOverAndOneThatCannotBeReplacedIsReported)
{
    // Lives outside the loop because several states name it and need it running until their check
    // is done.
    const SleepingProcess sleeping;
    ASSERT_GT(sleeping.pid, 0);
    sleeping.waitUntilItRunsSleep();
    for (const LockState &state : lockStates(sleeping.pid)) {
        SCOPED_TRACE(state.name);
        TempDataDir dir;
        TempDataDir elsewhere;
        const QString path = dir.path() + QStringLiteral("/kestrovane.lock");
        state.make(path, elsewhere.path());
        // Taken after make, so that the files the state itself puts there are not counted as a
        // change.
        const auto outside = elsewhere.snapshot();

        DataDirLock lock(dir.path());
        const bool locked = lock.tryLock();
        EXPECT_EQ(locked, state.outcome == Outcome::TakenOver);
        switch (state.outcome) {
        case Outcome::TakenOver:
            EXPECT_TRUE(lock.takenOver().startsWith(QStringLiteral("the lock file %1 named no live holder ").arg(path)))
                << lock.takenOver().toStdString();
            EXPECT_TRUE(lock.takenOver().contains(QLatin1String(state.words))) << lock.takenOver().toStdString();
            EXPECT_TRUE(lock.takenOver().endsWith(QStringLiteral(" and was taken over")));
            // A dangling link must be replaced by a real file. Following it would create its
            // target in elsewhere, which the snapshot below would show.
            EXPECT_FALSE(QFileInfo(path).isSymLink());
            EXPECT_TRUE(lock.holder().startsWith(QStringLiteral("process %1").arg(::getpid())));
            break;
        case Outcome::Held:
            EXPECT_TRUE(lock.problem().isEmpty()) << lock.problem().toStdString();
            EXPECT_TRUE(lock.holder().startsWith(QLatin1String(state.words))) << lock.holder().toStdString();
            break;
        // The words start with the file name, so with the directory put in front they form the
        // beginning of the whole message.
        case Outcome::Refused:
            // Named by its path and its fault, never taken for another program.
            EXPECT_TRUE(lock.problem().startsWith(dir.path() + QLatin1Char('/') + QLatin1String(state.words)))
                << lock.problem().toStdString();
            EXPECT_EQ(lock.holder(), QString());
            break;
        }
        EXPECT_EQ(elsewhere.snapshot(), outside) << "nothing outside the data directory is touched";
        // Called in each outcome, so it must also cope with a lock that was never obtained.
        lock.unlock();
        if (state.outcome == Outcome::TakenOver) {
            // exists() follows links and is false for a dangling one, so isSymLink() is asked as
            // well.
            EXPECT_FALSE(QFileInfo(path).exists() || QFileInfo(path).isSymLink()) << "let go at the end";
        }
    }
}

// The lock file alone cannot be what keeps the second holder out, since it is removed or replaced
// while the first still holds the lock.
TEST(DataDirLock, SecondHolderIsKeptOutWhateverHappensToTheLockFile)
{
    TempDataDir dir;
    const QString path = dir.path() + QStringLiteral("/kestrovane.lock");
    DataDirLock first(dir.path());
    ASSERT_TRUE(first.tryLock());
    QFile ours(path);
    ASSERT_TRUE(ours.open(QIODevice::ReadOnly));
    // restore() has to bring back the same bytes, so they are kept from before the first accident.
    const QByteArray contents = ours.readAll();
    ours.close();

    const std::function<void()> accidents[] = {
        [&] { ASSERT_TRUE(QFile::remove(path)); },
        // A backup's older copy: a lock of a process long gone.
        [&] {
            // Removing the file first puts a new one at the path instead of rewriting the one the
            // holder made.
            QFile::remove(path);
            writeLockFile(path, lockNaming(endedProcess(), QSysInfo::machineHostName()));
        },
        [&] {
            QFile::remove(path);
            // An empty file, like the ended process above, is taken over when no one holds the
            // directory; here it must not be.
            writeLockFile(path, {});
        },
    };
    for (const auto &accident : accidents) {
        accident();
        DataDirLock second(dir.path());
        EXPECT_FALSE(second.tryLock(50));
        EXPECT_TRUE(second.problem().isEmpty()) << second.problem().toStdString();
        // Also puts the holder's own file back, so each accident starts from the same state.
        EXPECT_TRUE(first.restore()) << first.problem().toStdString();
        QFile restored(path);
        ASSERT_TRUE(restored.open(QIODevice::ReadOnly));
        EXPECT_EQ(restored.readAll(), contents);
    }
    // A lock file that cannot be made again stops the saves.
    QFile::remove(path);
    // A directory at the path cannot simply be replaced by a file. restore() reports that by its
    // result, while requireForSave() throws and so stops the save.
    ASSERT_TRUE(QDir().mkdir(path));
    EXPECT_FALSE(first.restore());
    EXPECT_THROW(first.requireForSave(), LogError);
}

namespace {

// The bytes are flushed before the time is set; written out later, on closing, they would make the
// file's date the present again.
void writeFileDated(const QString &path, const QDateTime &modified)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("1\r\n");
    ASSERT_TRUE(file.flush());
    ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

} // namespace

TEST(DataDirLock, TemporaryFilesThatSavesCutShortLeftAreRemovedByTheNextHolder)
{
    TempDataDir dir;
    const QDir data(dir.path());
    // An hour back lies before the start of this test process, which is what marks a temporary
    // file as left over.
    const QDateTime earlier = QDateTime::currentDateTimeUtc().addSecs(-3600);
    // Left by saves cut short before this process started.
    const QStringList leftovers = {QStringLiteral("20261222.dat.AbCdEf"), QStringLiteral("20261222.txt.Zz0912")};
    for (const QString &name : leftovers)
        writeFileDated(data.filePath(name), earlier);
    // Not the writer's temporaries, or not left from before this start.
    const QStringList kept = {QStringLiteral("20261222.dat"),           QStringLiteral("20261222.dat.damaged"),
                              QStringLiteral("20261222.dat.damaged.1"), QStringLiteral("notes.dat.AbCdEf"),
                              QStringLiteral("20261222.dat.AbCdE"),     QStringLiteral("20261221.dat.MadeNw")};
    for (const QString &name : kept)
        writeFileDated(data.filePath(name),
                       name.endsWith(QLatin1String("MadeNw")) ? QDateTime::currentDateTimeUtc() : earlier);
    // The name fits and the file it points to is old, so being a link is all that spares it.
    ASSERT_TRUE(QFile::link(data.filePath(QStringLiteral("20261222.dat")), data.filePath("20261220.dat.LinkXx")));

    DataDirLock notHeld(dir.path());
    // Without the lock the files may belong to a holder that is still saving, so nothing is
    // removed and nothing is said.
    EXPECT_EQ(removeLeftoverTemporaryFiles(notHeld), QString());
    EXPECT_TRUE(data.exists(leftovers[0]));

    DataDirLock lock(dir.path());
    ASSERT_TRUE(lock.tryLock());
    EXPECT_EQ(removeLeftoverTemporaryFiles(lock),
              QStringLiteral("removed 2 temporary file(s) that saves cut short had left in %1: "
                             "20261222.dat.AbCdEf, 20261222.txt.Zz0912")
                  .arg(dir.path()));
    for (const QString &name : leftovers)
        EXPECT_FALSE(data.exists(name)) << name.toStdString();
    for (const QString &name : kept)
        EXPECT_TRUE(data.exists(name)) << name.toStdString();
    EXPECT_TRUE(QFileInfo(data.filePath(QStringLiteral("20261220.dat.LinkXx"))).isSymLink());
    // An empty text means that nothing was removed, so a second call stays silent.
    EXPECT_EQ(removeLeftoverTemporaryFiles(lock), QString()) << "nothing more to say";
}

TEST(DataDirLock, HolderThatFindsItsLockFileNamingAnotherLiveHolderWritesNothingMore)
{
    // Through a second mount of the directory the system's lock is not
    // seen: another program there took the lock file over and writes now.
    const SleepingProcess sleeping;
    ASSERT_GT(sleeping.pid, 0);
    sleeping.waitUntilItRunsSleep();
    // The name of the running program, taken from the last part of its path. The third case needs
    // it so that number, program and host all agree with this process.
    const QByteArray program = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget().section('/', -1).toUtf8();
    // The first has a different number, the second this number on a foreign host, and the third
    // differs only in its fourth line, which the holder's text does not show.
    const struct {
        const char *name;
        QByteArray lockFile;
        QString holder;
    } others[] = {
        {"another process", lockNaming(sleeping.pid, QSysInfo::machineHostName(), "sleep"),
         QStringLiteral("process %1 (sleep) on host %2").arg(sleeping.pid).arg(QSysInfo::machineHostName())},
        {"this process's number on another host", lockNaming(::getpid(), QStringLiteral("tower-pc")),
         QStringLiteral("process %1 (kestrovane) on host tower-pc").arg(::getpid())},
        {"this process's number, program and host in another start of the system",
         lockNaming(::getpid(), QSysInfo::machineHostName(), program) + "another-boot-id\n",
         QStringLiteral("process %1 (%2) on host %3").arg(::getpid()).arg(program, QSysInfo::machineHostName())},
    };
    for (const auto &other : others) {
        SCOPED_TRACE(other.name);
        TempDataDir dir;
        const QString path = dir.path() + QStringLiteral("/kestrovane.lock");
        // Held by pointer so that its destructor can run while the directory is still there to be
        // looked at.
        auto lock = std::make_unique<DataDirLock>(dir.path());
        ASSERT_TRUE(lock->tryLock());
        ASSERT_TRUE(QFile::remove(path));
        writeLockFile(path, other.lockFile);

        // Unlike after the accidents above, the file names another live holder, so it must not be
        // overwritten.
        EXPECT_FALSE(lock->restore());
        EXPECT_TRUE(lock->displaced());
        EXPECT_EQ(
            lock->problem(),
            QStringLiteral("another program now writes to the data directory %1: %2").arg(dir.path(), other.holder));
        // Caught by hand because the message is compared too; getting past requireForSave() is
        // itself a failure.
        try {
            lock->requireForSave();
            ADD_FAILURE() << "a save would go ahead";
        } catch (const LogError &error) {
            EXPECT_EQ(error.message(), QStringLiteral("Another program now writes to the data directory %1: %2. This "
                                                      "change was not written; nothing more is written there until "
                                                      "this program is started again.")
                                           .arg(dir.path(), other.holder));
        }
        // The other's lock file stands, whatever this one does next, and
        // once it is gone this one still writes nothing.
        QFile standing(path);
        ASSERT_TRUE(standing.open(QIODevice::ReadOnly));
        EXPECT_EQ(standing.readAll(), other.lockFile);
        ASSERT_TRUE(QFile::remove(path));
        // Being displaced is lasting: the path is free again, yet the lock file is not recreated
        // and saves are still refused.
        EXPECT_FALSE(lock->restore());
        EXPECT_FALSE(QFileInfo::exists(path));
        EXPECT_THROW(lock->requireForSave(), LogError);
        // Put back so that the destructor has a file it could wrongly remove.
        writeLockFile(path, other.lockFile);
        lock.reset();
        EXPECT_TRUE(QFileInfo::exists(path)) << "not this process's to remove";
    }
}
