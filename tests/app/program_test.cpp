// The installed program itself, started offscreen on a private home: a
// second one on the same data directory, one that cannot write past a
// file-size limit, the ending signals while a box is up, a lock file that
// comes to name another live holder, and what a killed save left. A box's
// text also goes to standard error; the tests read it there.

#include "lock/datadirlock.h"
#include "support/records.h"
#include "support/tempdatadir.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>
#include <algorithm>
#include <cstring>
#include <functional>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace kv;
using namespace kv::test;
using namespace kv::test::samples;

namespace {

// One run of the program, its standard error read through a pipe.
class Program {
public:
    // Started as from a desktop session whose runtime directory (where a
    // later start finds the running program) is the home's "run", or
    // `runtimeDir`, as on another host.
    Program(const QString &home, std::optional<long> maxFileBytes = std::nullopt, QString runtimeDir = QString())
    {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return;
        const QByteArray homeBytes = QFile::encodeName(home);
        if (runtimeDir.isEmpty())
            runtimeDir = home + QStringLiteral("/run");
        const QByteArray runtimeBytes = QFile::encodeName(runtimeDir);
        ::mkdir(runtimeBytes.constData(), 0700);
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(fds[1], STDERR_FILENO);
            ::setenv("HOME", homeBytes.constData(), 1);
            ::setenv("XDG_RUNTIME_DIR", runtimeBytes.constData(), 1);
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
            if (maxFileBytes) {
                const rlimit limit{static_cast<rlim_t>(*maxFileBytes), static_cast<rlim_t>(*maxFileBytes)};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            }
            ::execl(KV_PROGRAM, KV_PROGRAM, static_cast<char *>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        m_fd = fds[0];
    }
    ~Program()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_fd >= 0)
            ::close(m_fd);
    }

    pid_t pid() const { return m_pid; }

    // Reads standard error until `text` came, the program ended, or 20 s passed.
    bool readUntil(const QByteArray &text)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!m_err.contains(text) && std::chrono::steady_clock::now() < deadline) {
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0)
                continue;
            char buffer[4096];
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n <= 0) {
                m_closed = true; // it ended
                break;
            }
            m_err.append(buffer, n);
        }
        return m_err.contains(text);
    }
    // Reads standard error until the program closed it as it ended.
    void readToTheEnd() { readUntil(QByteArrayLiteral("\0never written")); }
    // The wait status once it ended by itself, if it did.
    std::optional<int> endedWith()
    {
        int status = 0;
        if (::waitpid(m_pid, &status, m_closed ? 0 : WNOHANG) == m_pid) {
            m_pid = -1;
            return status;
        }
        return std::nullopt;
    }
    // The wait status once it has ended, waiting up to `seconds` for it.
    std::optional<int> waitForEnd(int seconds)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        int status = 0;
        while (m_pid > 0) {
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = -1;
                return status;
            }
            if (std::chrono::steady_clock::now() > deadline)
                return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return std::nullopt;
    }
    const QByteArray &err() const { return m_err; }

private:
    pid_t m_pid = -1;
    int m_fd = -1;
    bool m_closed = false;
    QByteArray m_err;
};

bool waitFor(const std::function<bool()> &condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

} // namespace

TEST(Program, SecondStartBringsTheFirstForwardOrNamesItAndTouchesNothing)
{
    TempDataDir home;
    const QString data = home.path() + QStringLiteral("/Kestrovane/data");
    ASSERT_TRUE(QDir().mkpath(data));
    const QDate today = QDateTime::currentDateTimeUtc().date();
    const QString todayFile = QDir(data).filePath(today.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".dat"));
    QFile file(todayFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(dayBytes({kRain, kFog}));
    file.close();

    Program first(home.path());
    ASSERT_GT(first.pid(), 0);
    // Open: its lock is there and it has made the four days before today,
    // with nothing left of the making (the load writes nothing after that).
    ASSERT_TRUE(waitFor([&] {
        const QStringList files = QDir(data).entryList(QDir::Files | QDir::Hidden);
        const auto dayFiles = std::count_if(files.begin(), files.end(), [](const QString &name) {
            return name.size() == 12 && name.endsWith(QStringLiteral(".dat"));
        });
        const auto journals = std::count_if(
            files.begin(), files.end(), [](const QString &name) { return name.endsWith(QStringLiteral(".history")); });
        return files.contains(QStringLiteral("kestrovane.lock")) && files.size() == 6 + journals && dayFiles == 5;
    })) << first.err().toStdString();

    const auto list = [&] {
        std::map<QString, QByteArray> files;
        for (const QString &name : QDir(data).entryList(QDir::Files | QDir::Hidden)) {
            QFile f(QDir(data).filePath(name));
            files[name] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }
        return files;
    };
    const auto before = list();

    // A second start by the same user on the same host brings the first
    // window forward and ends at once, with status 0 and without a word.
    {
        Program second(home.path());
        second.readToTheEnd();
        const std::optional<int> status = second.endedWith();
        ASSERT_TRUE(status.has_value());
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
        EXPECT_EQ(second.err(), QByteArray());
        EXPECT_EQ(list(), before);
        EXPECT_FALSE(first.endedWith());
    }
    // Where no first program answers (another host: another runtime
    // directory), the box names the holder of the lock, as before.
    Program second(home.path(), std::nullopt, home.path() + QStringLiteral("/other-host"));
    ASSERT_TRUE(second.readUntil("start Kestrovane again.")) << second.err().toStdString();
    EXPECT_TRUE(second.err().contains(QByteArray("kestrovane: The data directory ") + QFile::encodeName(data) +
                                      "/ is in use by process " + QByteArray::number(first.pid())))
        << second.err().toStdString();
    EXPECT_EQ(list(), before);
    EXPECT_FALSE(first.endedWith()); // the first goes on
    QFile again(todayFile);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), dayBytes({kRain, kFog}));
}

TEST(Program, SaveBeyondTheFileSizeLimitIsReportedNotKilledBySignal)
{
    // Today's file holds a repeat, so the load rewrites it, with more bytes
    // than the limit allows (the small lock file still fits).
    TempDataDir home;
    const QString data = home.path() + QStringLiteral("/Kestrovane/data");
    ASSERT_TRUE(QDir().mkpath(data));
    const QDate today = QDateTime::currentDateTimeUtc().date();
    for (int k = 0; k <= 4; ++k) {
        QFile file(
            QDir(data).filePath(today.addDays(-k).toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".dat")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        CodeRow again = kRain;
        again.setMinute(400);
        file.write(k == 0 ? dayBytes({kRain, again, kFog}) : QByteArray("0\r\n"));
    }
    Program program(home.path(), 150);
    const bool reported = program.readUntil("File too large");
    const std::optional<int> status = program.endedWith();
    ASSERT_FALSE(status && WIFSIGNALED(*status) && WTERMSIG(*status) == SIGXFSZ) << "ended by SIGXFSZ without a word";
    EXPECT_TRUE(reported) << program.err().toStdString();
    EXPECT_TRUE(program.err().contains("kestrovane: ")) << program.err().toStdString();
}

namespace {

// A data directory in a private home with today's file holding rain and fog.
struct Station {
    TempDataDir home;
    QString data = home.path() + QStringLiteral("/Kestrovane/data");
    QString lockPath = data + QStringLiteral("/kestrovane.lock");
    QString todayFile;

    Station()
    {
        QDir().mkpath(data);
        const QDate today = QDateTime::currentDateTimeUtc().date();
        todayFile = QDir(data).filePath(today.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".dat"));
        QFile file(todayFile);
        if (file.open(QIODevice::WriteOnly))
            file.write(dayBytes({kRain, kFog}));
    }
    // The files of the data directory but the days' journals.
    QStringList files() const
    {
        QStringList names = QDir(data).entryList(QDir::Files | QDir::Hidden | QDir::System);
        names.removeIf([](const QString &name) { return name.endsWith(QStringLiteral(".history")); });
        return names;
    }
    // Open: the lock is there, and the five days of the load with nothing
    // left of their making.
    bool opened() const
    {
        const QStringList names = files();
        return names.contains(QStringLiteral("kestrovane.lock")) && names.size() == 6;
    }
    QByteArray lockBytes() const
    {
        QFile file(lockPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

} // namespace

TEST(Program, SecondProgramStaysOutWhenTheLockFileIsDeletedOrReplacedAndTheFirstMakesItAgain)
{
    Station station;
    Program first(station.home.path());
    ASSERT_TRUE(waitFor([&] { return station.opened(); })) << first.err().toStdString();
    const QByteArray firstLock = station.lockBytes();
    ASSERT_TRUE(firstLock.startsWith(QByteArray::number(first.pid()) + '\n'));

    const std::function<void()> accidents[] = {
        [&] { QFile::remove(station.lockPath); },
        // A backup puts back an older copy: the lock of a program long gone.
        [&] {
            const QString older = station.home.path() + QStringLiteral("/older.lock");
            QFile copy(older);
            ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
            copy.write("999999\nkestrovane\n" + QSysInfo::machineHostName().toUtf8() + '\n');
            copy.close();
            ASSERT_EQ(::rename(QFile::encodeName(older).constData(), QFile::encodeName(station.lockPath).constData()),
                      0);
        },
    };
    for (const auto &accident : accidents) {
        accident();
        // From another host, where the lock alone keeps it out.
        Program second(station.home.path(), std::nullopt, station.home.path() + QStringLiteral("/other-host"));
        ASSERT_TRUE(second.readUntil("start Kestrovane again.")) << second.err().toStdString();
        EXPECT_TRUE(second.err().contains("is in use by ")) << second.err().toStdString();
        EXPECT_FALSE(first.endedWith());
        // Within a few seconds the first names itself again.
        EXPECT_TRUE(waitFor([&] { return station.lockBytes() == firstLock; })) << station.lockBytes().toStdString();
    }
    QFile today(station.todayFile);
    ASSERT_TRUE(today.open(QIODevice::ReadOnly));
    EXPECT_EQ(today.readAll(), dayBytes({kRain, kFog}));
}

TEST(Program, StaleLockFileIsTakenOverAndSaidSoOnStandardError)
{
    Station station;
    QFile empty(station.lockPath); // a power cut between making it and writing it
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    Program program(station.home.path());
    ASSERT_TRUE(program.readUntil("was taken over\n")) << program.err().toStdString();
    EXPECT_TRUE(program.err().contains("kestrovane: the lock file " + QFile::encodeName(station.lockPath) +
                                       " named no live holder (it was empty) and was taken over\n"))
        << program.err().toStdString();
    EXPECT_TRUE(waitFor([&] { return station.lockBytes().startsWith(QByteArray::number(program.pid()) + '\n'); }));
}

TEST(Program, EndingSignalsEndItAsQuitDoes)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        Station station;
        Program program(station.home.path());
        ASSERT_TRUE(waitFor([&] { return station.opened(); })) << program.err().toStdString();
        ASSERT_EQ(::kill(program.pid(), signal), 0);
        program.readUntil("to its end"); // stderr closes as it ends
        const std::optional<int> status = program.endedWith();
        ASSERT_TRUE(status.has_value());
        EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == signal) << *status;
        // The lock is gone and nothing half-made is left: the five day files only.
        EXPECT_EQ(station.files().size(), 5) << station.files().join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(QFileInfo::exists(station.lockPath));
    }
}

TEST(Program, FirstStartMakesTheDataDirectoryAndSaysSoOnce)
{
    TempDataDir home;
    const QString data = home.path() + QStringLiteral("/Kestrovane/data");
    const QByteArray notice = "kestrovane: made the data directory " + QFile::encodeName(data) +
                              "/ for the day files (the first start here)\n";
    const auto opened = [&] {
        const QStringList names = QDir(data).entryList(QDir::Files);
        return names.contains(QStringLiteral("kestrovane.lock")) &&
               names.filter(QRegularExpression(QStringLiteral("^[0-9]{8}\\.dat$"))).size() == 5;
    };
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first ? "the first start" : "the next start");
        Program program(home.path());
        ASSERT_TRUE(waitFor(opened)) << program.err().toStdString();
        ASSERT_EQ(::kill(program.pid(), SIGTERM), 0);
        program.readToTheEnd();
        EXPECT_EQ(program.err().count(notice), first ? 1 : 0) << program.err().toStdString();
        EXPECT_FALSE(program.err().contains("does not exist")) << program.err().toStdString();
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(data).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        // Its socket for later starts went with it.
        EXPECT_TRUE(
            QDir(home.path() + QStringLiteral("/run")).isEmpty(QDir::System | QDir::AllEntries | QDir::NoDotAndDotDot));
    }
}

namespace {

// A box that is up before the window opens, and what its failure writes
// to standard error first.
struct BoxAtStart {
    const char *name;
    std::function<void(Station &)> make;
    bool heldByThisTest; // the data directory in use by another program
    QByteArray said;
};

bool isDayFileOrLock(const QString &name)
{
    static const QRegularExpression kept(QStringLiteral("^(\\d{8}\\.dat|kestrovane\\.lock)$"));
    return kept.match(name).hasMatch();
}

} // namespace

TEST(Program, EndingSignalsEndItWhileABoxIsUpBeforeTheWindowOpens)
{
    const BoxAtStart boxes[] = {
        {"the data directory in use", [](Station &) {}, true, "start Kestrovane again."},
        {"the data directory that cannot be locked",
         [](Station &station) { ASSERT_TRUE(QDir().mkdir(station.lockPath)); }, false,
         "cannot be locked for this program"},
        {"a damaged day",
         [](Station &station) {
             QFile today(station.todayFile);
             ASSERT_TRUE(today.open(QIODevice::WriteOnly));
             today.write("two\r\n");
         },
         false, "kestrovane: "},
    };
    for (const BoxAtStart &box : boxes) {
        for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
            SCOPED_TRACE(box.name);
            SCOPED_TRACE(strsignal(signal));
            Station station;
            box.make(station);
            std::optional<DataDirLock> holder;
            if (box.heldByThisTest) {
                holder.emplace(station.data);
                ASSERT_TRUE(holder->tryLock());
            }
            const QByteArray lockBefore = station.lockBytes();
            Program program(station.home.path());
            ASSERT_TRUE(program.readUntil(box.said)) << program.err().toStdString();
            ASSERT_EQ(::kill(program.pid(), signal), 0);
            // Generous: the verdict is that it ends, not how fast.
            const std::optional<int> status = program.waitForEnd(60);
            ASSERT_TRUE(status.has_value()) << "still running with the box up";
            EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == signal) << *status;
            // No lock of its own and nothing half-made left behind.
            EXPECT_EQ(station.lockBytes(), lockBefore);
            for (const QString &name : station.files())
                EXPECT_TRUE(isDayFileOrLock(name)) << name.toStdString();
        }
    }
}

TEST(Program, TemporaryFileThatAKilledSaveLeftIsRemovedAtTheNextStartAndSaidSo)
{
    Station station;
    const QString leftover = station.todayFile + QStringLiteral(".AbCdEf");
    QFile file(leftover);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("2\r\n");
    ASSERT_TRUE(file.flush());
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-600), QFileDevice::FileModificationTime));
    file.close();
    Program program(station.home.path());
    ASSERT_TRUE(program.readUntil(".AbCdEf\n")) << program.err().toStdString();
    EXPECT_TRUE(program.err().contains("kestrovane: removed 1 temporary file(s) that saves cut short had left in " +
                                       QFile::encodeName(station.data) +
                                       "/: " + QFileInfo(leftover).fileName().toUtf8() + '\n'))
        << program.err().toStdString();
    EXPECT_FALSE(QFileInfo::exists(leftover));
}

TEST(Program, LockFileNamingAnotherLiveHolderStopsEverySaveAndTheWindowStaysOpen)
{
    // A second mount of the data directory, where the system's lock is not
    // seen: the program there rewrote the lock file to name itself. Here
    // this test stands in for it, a live process of the program it names.
    Station station;
    Program program(station.home.path());
    ASSERT_TRUE(waitFor([&] { return station.opened(); })) << program.err().toStdString();
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    const QByteArray other = QByteArray::number(::getpid()) + '\n' + QFileInfo(self).fileName().toUtf8() + '\n' +
                             QSysInfo::machineHostName().toUtf8() + '\n';
    ASSERT_TRUE(QFile::remove(station.lockPath));
    QFile lockFile(station.lockPath);
    ASSERT_TRUE(lockFile.open(QIODevice::WriteOnly));
    lockFile.write(other);
    lockFile.close();

    ASSERT_TRUE(program.readUntil(" until it is started again: a change made from now on is not written.\n"))
        << program.err().toStdString();
    EXPECT_TRUE(program.err().contains("kestrovane: Another program now writes to the data directory " +
                                       QFile::encodeName(station.data) + "/: process " +
                                       QByteArray::number(::getpid())))
        << program.err().toStdString();
    EXPECT_EQ(station.lockBytes(), other);
    // Still open (it ends by the signal, not by a failure), and the
    // other's lock file and the records stay.
    ASSERT_EQ(::kill(program.pid(), SIGTERM), 0);
    const std::optional<int> status = program.waitForEnd(60);
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM) << *status;
    EXPECT_EQ(station.lockBytes(), other);
    QFile after(station.todayFile);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), dayBytes({kRain, kFog}));
}
