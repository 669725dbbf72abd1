// What the program does before its window opens: it needs its data
// directory, and it keeps it to itself. A second program started on the same
// directory says who holds it and ends without touching a file, while the
// first one goes on recording.

#include "startup.h"

#include "entry/messages.h"
#include "store/daylog.h"
#include "store/daystore.h"
#include "dayfile/logerror.h"
#include "support/records.h"
#include "support/tempdatadir.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kv;
using namespace kv::test;
using namespace kv::test::samples;

namespace {

const QDate kDay(2026, 12, 22);
constexpr int kShortWaitMs = 50; // the program waits longer; the outcome is the same

// Remembers the failure boxes; nothing else may be asked before the window opens.
class StartMessages final : public Messages {
public:
    QStringList failures;
    int others = 0;
    void request(const QString &) override { ++others; }
    bool confirm(const QString &) override { return ++others, true; }
    void inform(const QString &) override { ++others; }
    void warn(const QString &) override { ++others; }
    void fail(const QString &text) override { failures << text; }
};

// The first program, in a process of its own: it starts, records rain, says
// so, waits to be told to go on, records fog and ends.
class FirstProgram {
public:
    explicit FirstProgram(const QString &dataDir)
    {
        int ready[2];
        int go[2];
        if (::pipe(ready) != 0 || ::pipe(go) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            ::close(go[1]);
            ::_exit(run(dataDir, ready[1], go[0]));
        }
        ::close(ready[1]);
        ::close(go[0]);
        m_ready = ready[0];
        m_go = go[1];
    }
    ~FirstProgram()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }

    pid_t pid() const { return m_pid; }
    bool waitUntilRecorded()
    {
        char c = 0;
        return ::read(m_ready, &c, 1) == 1 && c == 'r';
    }
    // Lets it record the second time and end; returns its exit status.
    int goOnAndEnd()
    {
        (void)::write(m_go, "g", 1);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    static int run(const QString &dataDir, int readyFd, int goFd)
    {
        DayStore store(dataDir);
        StartMessages messages;
        const std::shared_ptr<DataDirLock> lock = claimDataDir(store, messages);
        if (!lock)
            return 2;
        DayLog log = loadDay(store, kDay).dayLog;
        log.insert(log.count() + 1, kRain);
        saveDay(store, kDay, log);
        if (::write(readyFd, "r", 1) != 1)
            return 3;
        char c = 0;
        if (::read(goFd, &c, 1) != 1)
            return 4;
        log = loadDay(store, kDay).dayLog;
        log.insert(log.count() + 1, kFog);
        saveDay(store, kDay, log);
        return 0;
    }

    pid_t m_pid = -1;
    int m_ready = -1;
    int m_go = -1;
};

} // namespace

TEST(Startup, SecondProgramOnTheSameDataDirectoryEndsAndTheFirstKeepsItsRecords)
{
    TempDataDir dir;
    FirstProgram first(dir.path());
    ASSERT_GT(first.pid(), 0);
    ASSERT_TRUE(first.waitUntilRecorded());
    const auto before = dir.snapshot();

    StartMessages messages;
    DayStore store = dir.store();
    EXPECT_EQ(claimDataDir(store, messages, kShortWaitMs), nullptr);
    ASSERT_EQ(messages.failures.size(), 1);
    EXPECT_EQ(messages.others, 0);
    const QString &box = messages.failures[0];
    EXPECT_TRUE(box.startsWith(QStringLiteral("The data directory %1 is in use by process %2")
                                   .arg(QDir::toNativeSeparators(dir.path()))
                                   .arg(first.pid())))
        << box.toStdString();
    EXPECT_TRUE(box.contains(QStringLiteral(" on host %1.\n").arg(QSysInfo::machineHostName()))) << box.toStdString();
    EXPECT_TRUE(
        box.endsWith(QStringLiteral("Only one Kestrovane can keep the log at a time: close the other one "
                                    "and start Kestrovane again.")))
        << box.toStdString();
    EXPECT_EQ(dir.snapshot(), before); // the second program touched nothing

    EXPECT_EQ(first.goOnAndEnd(), 0);
    EXPECT_EQ(dir.readRaw(kDay), dayBytes({kRain, kFog}));
    // Once the first has ended, the next start gets the directory.
    EXPECT_NE(claimDataDir(store, messages), nullptr);
    EXPECT_EQ(messages.failures.size(), 1);
}

TEST(Startup, LockOfAProgramThatDiedIsTakenOver)
{
    TempDataDir dir;
    {
        FirstProgram first(dir.path());
        ASSERT_TRUE(first.waitUntilRecorded());
    } // killed while it held the lock
    ASSERT_TRUE(QFile::exists(dir.path() + QStringLiteral("/kestrovane.lock")));
    StartMessages messages;
    DayStore store = dir.store();
    EXPECT_NE(claimDataDir(store, messages), nullptr);
    EXPECT_TRUE(messages.failures.isEmpty());
    EXPECT_EQ(dir.readRaw(kDay), dayBytes({kRain}));
}

TEST(Startup, DataDirectoryThatCannotHoldTheDayFilesEndsTheProgramUntouched)
{
    TempDataDir dir;
    const QString missing = dir.path() + QStringLiteral("/nowhere");
    const QString regular = dir.path() + QStringLiteral("/a-file");
    QFile file(regular);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    for (const QString &path : {missing, regular}) {
        StartMessages messages;
        DayStore store(path);
        EXPECT_EQ(claimDataDir(store, messages), nullptr);
        ASSERT_EQ(messages.failures.size(), 1);
        EXPECT_EQ(messages.failures[0], *store.dataDirProblem()); // the core's own words
    }
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_EQ(dir.snapshot().size(), 1u);
}

TEST(Startup, HolderThatLetsGoWhileTheProgramWaitsLetsItStart)
{
    // The report tool holds the lock only for its own short run.
    TempDataDir dir;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t tool = ::fork();
    if (tool == 0) {
        ::close(ready[0]);
        DataDirLock lock(dir.path());
        const bool locked = lock.tryLock();
        (void)::write(ready[1], locked ? "l" : "x", 1);
        ::usleep(150 * 1000);
        ::_exit(0); // the lock file goes with the process's own end below
    }
    ::close(ready[1]);
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'l');
    StartMessages messages;
    DayStore store = dir.store();
    // Waits as long as it takes: the verdict is that it starts, not how soon.
    EXPECT_NE(claimDataDir(store, messages, 60000), nullptr);
    EXPECT_TRUE(messages.failures.isEmpty()) << messages.failures.join(QLatin1Char('\n')).toStdString();
    ::waitpid(tool, nullptr, 0);
    ::close(ready[0]);
}

TEST(Startup, EverySaveFirstMakesTheLockFileAgainAndNoneGoesAheadWithoutIt)
{
    TempDataDir dir;
    DayStore store = dir.store();
    StartMessages messages;
    const std::shared_ptr<DataDirLock> lock = claimDataDir(store, messages);
    ASSERT_NE(lock, nullptr);
    const QString lockPath = dir.path() + QStringLiteral("/kestrovane.lock");
    const DayStore window = store; // the entry window saves through its own copy
    DayLog log = loadDay(window, kDay).dayLog;

    ASSERT_TRUE(QFile::remove(lockPath));
    log.insert(log.count() + 1, kRain);
    saveDay(window, kDay, log);
    QFile restored(lockPath);
    ASSERT_TRUE(restored.open(QIODevice::ReadOnly));
    EXPECT_TRUE(restored.readAll().startsWith(QByteArray::number(::getpid()) + '\n'));
    restored.close();

    // A lock file that cannot be made again: the save fails, the day stays.
    ASSERT_TRUE(QFile::remove(lockPath));
    ASSERT_TRUE(QDir().mkdir(lockPath));
    log.insert(log.count() + 1, kFog);
    try {
        saveDay(window, kDay, log);
        ADD_FAILURE() << "saved without the lock";
    } catch (const LogError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Nothing is saved without the lock of the data directory: %1 is a "
                                                  "directory, not a lock file.")
                                       .arg(lockPath));
    }
    EXPECT_EQ(dir.readRaw(kDay), dayBytes({kRain}));
}

TEST(Startup, NoSaveGoesAheadOnceTheLockFileNamesAnotherLiveHolder)
{
    // Through a second mount of the data directory: the program there took
    // the lock file over and wrote its records; this one must not save its
    // own view of the day over them.
    TempDataDir dir;
    DayStore store = dir.store();
    StartMessages messages;
    const std::shared_ptr<DataDirLock> lock = claimDataDir(store, messages);
    ASSERT_NE(lock, nullptr);
    DayLog log = loadDay(store, kDay).dayLog;
    const QString lockPath = dir.path() + QStringLiteral("/kestrovane.lock");
    const QByteArray other = "4321\nkestrovane\ntower-pc\n";
    ASSERT_TRUE(QFile::remove(lockPath));
    QFile lockFile(lockPath);
    ASSERT_TRUE(lockFile.open(QIODevice::WriteOnly));
    lockFile.write(other);
    lockFile.close();
    dir.writeRaw(kDay, dayBytes({kFog}));
    const auto before = dir.snapshot();

    log.insert(log.count() + 1, kRain);
    try {
        saveDay(store, kDay, log);
        ADD_FAILURE() << "saved over the other program's records";
    } catch (const LogError &error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Another program now writes to the data directory %1: "
                                                              "process 4321 (kestrovane) on host tower-pc. This "
                                                              "change was not written")
                                                   .arg(dir.path())))
            << error.message().toStdString();
    }
    EXPECT_EQ(dir.snapshot(), before);
    // Whatever becomes of the lock file, until the program starts again.
    ASSERT_TRUE(QFile::remove(lockPath));
    EXPECT_THROW(saveDay(store, kDay, log), LogError);
    EXPECT_EQ(dir.readRaw(kDay), dayBytes({kFog}));
}
