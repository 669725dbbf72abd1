// Records and deletes observations in a loop through the program's own save
// path until it is killed. Before every save it writes the bytes it is
// about to save to standard output, and after the save that it saved them:
//
//   about <size>\n<the day file's bytes>
//   saved\n
//
// It kills itself with SIGKILL just before the chosen call of those that
// change files under the data directory (write, fdatasync, fsync, rename,
// renameat2, link, unlink) after it said "ready", counted from 1: the crash
// test chooses every call in turn, whatever the machine's load, and checks
// the day file against what the child announced.
// Usage: kv_save_child <data dir> <yyyy-mm-dd> <seed> <call to die at>

#include "dayfile/dayfileformat.h"
#include "store/daylog.h"
#include "record/clock.h"
#include "store/daystore.h"
#include "dayfile/logerror.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <random>
#include <string>
#include <unistd.h>

namespace {

using namespace kv;

std::string g_dataDir;
bool g_counting = false; // from "ready" on
long g_calls = 0;
long g_dieAt = 0;

bool underDataDir(const char *path)
{
    return path != nullptr && std::strncmp(path, g_dataDir.c_str(), g_dataDir.size()) == 0 &&
           path[g_dataDir.size()] == '/';
}

bool fdUnderDataDir(int fd)
{
    char path[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(link.c_str(), path, sizeof path - 1);
    if (n <= 0)
        return false;
    path[n] = '\0';
    return std::strcmp(path, g_dataDir.c_str()) == 0 || underDataDir(path);
}

// Counts one call that changes a file under the data directory, and dies
// before the chosen one goes through.
void beforeCall(bool underTheDir)
{
    if (g_counting && underTheDir && ++g_calls == g_dieAt)
        ::raise(SIGKILL);
}

template <typename Function> Function realCall(const char *name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

void say(const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n <= 0)
            std::_Exit(3);
        done += n;
    }
}

void announce(const std::vector<CodeRow> &records)
{
    const QByteArray bytes = formatDayFile(records);
    say("about " + QByteArray::number(bytes.size()) + "\n" + bytes);
}

// A record unlike any other of the day (random codes over the panel's
// positions, never the Nil state), so that deleting one never makes two
// neighbours equal and the load has nothing to collapse.
CodeRow randomRecord(std::mt19937 &random, int minute)
{
    CodeRow row;
    std::uniform_int_distribution<int> bit(0, 1);
    for (int p = kFirstCode; p <= 90; ++p)
        row[p] = static_cast<qint16>(bit(random));
    row[2] = 1; // never Nil, never all zero
    row.setMinute(minute);
    return row;
}

} // namespace

extern "C" ssize_t write(int fd, const void *bytes, size_t size)
{
    static const auto real = realCall<ssize_t (*)(int, const void *, size_t)>("write");
    beforeCall(fd > STDERR_FILENO && fdUnderDataDir(fd));
    return real(fd, bytes, size);
}

extern "C" int fdatasync(int fd)
{
    static const auto real = realCall<int (*)(int)>("fdatasync");
    beforeCall(fdUnderDataDir(fd));
    return real(fd);
}

extern "C" int fsync(int fd)
{
    static const auto real = realCall<int (*)(int)>("fsync");
    beforeCall(fdUnderDataDir(fd));
    return real(fd);
}

extern "C" int rename(const char *from, const char *to) noexcept
{
    static const auto real = realCall<int (*)(const char *, const char *)>("rename");
    beforeCall(underDataDir(to));
    return real(from, to);
}

extern "C" int renameat2(int fromDir, const char *from, int toDir, const char *to, unsigned int flags) noexcept
{
    static const auto real = realCall<int (*)(int, const char *, int, const char *, unsigned int)>("renameat2");
    beforeCall(underDataDir(to));
    return real(fromDir, from, toDir, to, flags);
}

extern "C" int link(const char *from, const char *to) noexcept
{
    static const auto real = realCall<int (*)(const char *, const char *)>("link");
    beforeCall(underDataDir(to));
    return real(from, to);
}

extern "C" int unlink(const char *path) noexcept
{
    static const auto real = realCall<int (*)(const char *)>("unlink");
    beforeCall(underDataDir(path));
    return real(path);
}

int main(int argc, char **argv)
{
    if (argc != 5)
        return 2;
    g_dataDir = argv[1];
    while (g_dataDir.size() > 1 && g_dataDir.back() == '/')
        g_dataDir.pop_back();
    g_dieAt = std::strtol(argv[4], nullptr, 10);
    DayStore store(QString::fromLocal8Bit(argv[1]));
    const SystemClock clock;
    store.setJournalAuthor(clock, QStringLiteral("kestrovane"));
    const QDate date = QDate::fromString(QString::fromLatin1(argv[2]), Qt::ISODate);
    std::mt19937 random(static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)));
    try {
        LoadedDay day = loadDay(store, date);
        say("ready\n");
        g_counting = true;
        for (;;) {
            const int count = day.dayCount();
            std::vector<CodeRow> records = day.dayLog.records();
            const bool remove = count >= 12 || (count > 0 && random() % 3 == 0);
            if (remove) {
                const int r = 1 + static_cast<int>(random() % static_cast<unsigned>(count));
                records.erase(records.begin() + (r - 1));
                announce(records);
                day = deleteRecord(store, day, r);
            } else {
                const int minute = count == 0 ? 0 : day.dayLog.row(count).minute() + 1;
                if (minute >= kMinutesPerDay) {
                    records.clear();
                    announce(records);
                    saveDay(store, date, DayLog(records));
                } else {
                    DayLog log = day.dayLog;
                    log.insert(count + 1, randomRecord(random, minute));
                    records = log.records();
                    announce(records);
                    saveDay(store, date, log);
                }
                day = loadDay(store, date);
            }
            say("saved\n");
            if (day.dayLog.records() != records)
                return 4; // the load changed what was saved: the test's premise is broken
        }
    } catch (const LogError &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
