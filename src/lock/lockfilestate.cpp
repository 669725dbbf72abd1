#include "lock/lockfilestate.h"

#include "identity/identity.h"
#include "lock/processfacts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {

namespace {

// A lock file is three short lines; anything longer is not one.
constexpr qsizetype kLongestLockFile = 4096;
// A clock set at start-up may step a little; a lock file is only taken for
// one from before the start when it is clearly older.
constexpr qint64 kStartSlackSeconds = 60;

// How much later than the lock file a process must have started to be
// clearly another: the two clocks compared are read in different ways.
constexpr double kStartedAfterSlackSeconds = 2;

using Kind = LockFileState::Kind;

LockFileState judged(Kind kind, const QString &text)
{
    LockFileState state;
    state.kind = kind;
    state.text = text;
    return state;
}

// A process that has ended but whose parent has not yet taken note of it
// (a zombie) is still there for kill(), yet holds nothing any more.
bool hasEnded(const std::optional<ProcessStat> &facts)
{
    return facts && (facts->state == 'Z' || facts->state == 'X');
}

bool processLives(qint64 pid, const std::optional<ProcessStat> &facts)
{
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM)
        return false;
    return !hasEnded(facts);
}

// The file name of the program a process runs; empty where the system
// does not tell (another user's process, a system without /proc).
QString programOf(qint64 pid)
{
#ifdef Q_OS_LINUX
    QString executable = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
    // A program updated while it runs shows as "... (deleted)".
    executable.remove(QRegularExpression(QStringLiteral(" \\(deleted\\)$")));
    return executable.isEmpty() ? QString() : QFileInfo(executable).fileName();
#else
    Q_UNUSED(pid);
    return {};
#endif
}

// Why the live process `pid` is not the one that wrote the lock file for
// `program` at `writtenAt`: its number was given to a new process after
// the holder died. Empty where it may be the holder, and where the system
// does not tell.
QString notTheWriter(qint64 pid, const QString &program, const std::optional<ProcessStat> &facts,
                     const timespec &writtenAt)
{
    if (program.isEmpty())
        return {};
    // The program's file where this user may look into the process (its
    // own processes); else, for another user's, the name every user may read.
    constexpr int kLongestName = 15;
    const QString running = programOf(pid);
    if (!running.isEmpty() ? running != program : facts && facts->name != program.left(kLongestName))
        return QStringLiteral("that number is another program's now");
    const double written = static_cast<double>(writtenAt.tv_sec) + static_cast<double>(writtenAt.tv_nsec) / 1e9;
    if (facts && facts->startedAt > 0 && facts->startedAt > written + kStartedAfterSlackSeconds)
        return QStringLiteral("that number is a process's now that started after the lock file was written");
    return {};
}

// A process id is a plain positive number: "-1", "0" or "12x" name no one
// (and kill(-1, 0) would ask about every process there is).
std::optional<qint64> processId(const QByteArray &line)
{
    if (line.isEmpty() || line.size() > 10 ||
        !std::all_of(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const qint64 pid = line.toLongLong();
    if (pid <= 0 || pid > INT_MAX)
        return std::nullopt;
    return pid;
}

LockFileState judgeContents(const QByteArray &contents, const struct stat &info)
{
    if (contents.isEmpty())
        return judged(Kind::Stale, QStringLiteral("it was empty"));
    const QList<QByteArray> lines = contents.split('\n');
    const std::optional<qint64> pid = processId(lines.value(0));
    if (!pid)
        return judged(Kind::Stale, QStringLiteral("it named no process"));
    const QString program = QString::fromUtf8(lines.value(1));
    const QString host = QString::fromUtf8(lines.value(2));
    QString who = QStringLiteral("process %1").arg(*pid);
    if (!program.isEmpty())
        who += QStringLiteral(" (%1)").arg(program);
    if (!host.isEmpty())
        who += QStringLiteral(" on host %1").arg(host);
    // A process on another computer sharing the directory cannot be asked.
    if (!host.isEmpty() && host != hostName())
        return judged(Kind::Holder, who);
    // After a power cut the number may belong to any process of the new start.
    const qint64 started = computerStartTime();
    if (started > 0 && static_cast<qint64>(info.st_mtime) < started - kStartSlackSeconds)
        return judged(Kind::Stale, QStringLiteral("it was left from before the computer last started"));
    // Written since, by another start of a system of the same name (another
    // computer or virtual machine): that process cannot be asked either.
    const QByteArray boot = lines.value(3);
    if (!boot.isEmpty() && !thisStartOfTheSystem().isEmpty() && boot != thisStartOfTheSystem())
        return judged(Kind::Holder, who);
    const std::optional<ProcessStat> facts = processStat(*pid);
    if (!processLives(*pid, facts))
        return judged(Kind::Stale, QStringLiteral("%1 has ended").arg(who));
    if (const QString why = notTheWriter(*pid, program, facts, info.st_mtim); !why.isEmpty())
        return judged(Kind::Stale, QStringLiteral("%1 has ended; %2").arg(who, why));
    return judged(Kind::Holder, who);
}

std::optional<QByteArray> readOpened(int fd)
{
    QByteArray bytes;
    char buffer[512];
    while (bytes.size() <= kLongestLockFile) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        bytes.append(buffer, n);
    }
    return bytes;
}

} // namespace

std::optional<QByteArray> readLockFile(const QString &path)
{
    // Never through a link, and never waiting on a pipe of that name.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    std::optional<QByteArray> bytes;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
        bytes = readOpened(fd);
    ::close(fd);
    return bytes;
}

LockFileState judgeLockFile(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(native.constData(), &info) != 0) {
        if (errno == ENOENT)
            return {};
        return judged(Kind::Unreplaceable,
                      QStringLiteral("cannot be looked at: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
    }
    LockFileState state;
    if (S_ISLNK(info.st_mode)) {
        struct stat target {};
        if (::stat(native.constData(), &target) != 0 && errno == ENOENT)
            state = judged(Kind::Stale, QStringLiteral("it was a symbolic link to nothing"));
        else
            state = judged(Kind::Unreplaceable, QStringLiteral("is a symbolic link to %1, not a lock file of its own")
                                                    .arg(QDir::toNativeSeparators(QFileInfo(path).symLinkTarget())));
    } else if (S_ISDIR(info.st_mode)) {
        state = judged(Kind::Unreplaceable, QStringLiteral("is a directory, not a lock file"));
    } else if (!S_ISREG(info.st_mode)) {
        state = judged(Kind::Unreplaceable, QStringLiteral("is not a file, so it cannot be a lock file"));
    } else if (const std::optional<QByteArray> contents = readLockFile(path)) {
        state = judgeContents(*contents, info);
        state.contents = *contents;
    } else {
        // Whoever made it unreadable, no holder can be told from it.
        state = judged(Kind::Stale, QStringLiteral("it could not be read"));
    }
    state.owner = info.st_uid;
    return state;
}

QByteArray thisStartOfTheSystem()
{
#ifdef Q_OS_LINUX
    // The system draws it anew at every start.
    static const QByteArray id = [] {
        QFile file(QStringLiteral("/proc/sys/kernel/random/boot_id"));
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
    }();
    return id;
#else
    return {};
#endif
}

QByteArray lockFileContents()
{
    // The program by the name the system gives it, so that a later start
    // can tell it from another program that got the same number.
    const qint64 pid = ::getpid();
    QString program = programOf(pid);
    if (program.isEmpty())
        program = QCoreApplication::applicationName();
    return QByteArray::number(pid) + '\n' + program.toUtf8() + '\n' + hostName().toUtf8() + '\n' +
           thisStartOfTheSystem() + '\n';
}

} // namespace kv
