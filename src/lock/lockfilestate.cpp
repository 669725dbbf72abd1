#include "lock/lockfilestate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>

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

using Kind = LockFileState::Kind;

LockFileState judged(Kind kind, const QString &text)
{
    LockFileState state;
    state.kind = kind;
    state.text = text;
    return state;
}

// When the computer last started, in seconds of the wall clock; 0 where
// the system does not tell.
qint64 startTime()
{
#ifdef CLOCK_BOOTTIME
    timespec wall{};
    timespec sinceStart{};
    if (::clock_gettime(CLOCK_REALTIME, &wall) == 0 && ::clock_gettime(CLOCK_BOOTTIME, &sinceStart) == 0)
        return static_cast<qint64>(wall.tv_sec) - static_cast<qint64>(sinceStart.tv_sec);
#endif
    return 0;
}

// A process that has ended but whose parent has not yet taken note of it
// (a zombie) is still there for kill(), yet holds nothing any more.
bool hasEnded(qint64 pid)
{
#ifdef Q_OS_LINUX
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const qsizetype nameEnd = line.lastIndexOf(')');
    const char state = nameEnd >= 0 && nameEnd + 2 < line.size() ? line.at(nameEnd + 2) : '?';
    return state == 'Z' || state == 'X';
#else
    Q_UNUSED(pid);
    return false;
#endif
}

bool processLives(qint64 pid)
{
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM)
        return false;
    return !hasEnded(pid);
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

// Whether the process runs another program than the lock file names: its
// number was given to a new process after the holder died. Where the
// system does not tell, it is taken as the holder.
bool runsAnotherProgram(qint64 pid, const QString &program)
{
    const QString running = programOf(pid);
    return !program.isEmpty() && !running.isEmpty() && running != program;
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
    if (!host.isEmpty() && host != QSysInfo::machineHostName())
        return judged(Kind::Holder, who);
    // After a power cut the number may belong to any process of the new start.
    const qint64 started = startTime();
    if (started > 0 && static_cast<qint64>(info.st_mtime) < started - kStartSlackSeconds)
        return judged(Kind::Stale, QStringLiteral("it was left from before the computer last started"));
    if (!processLives(*pid))
        return judged(Kind::Stale, QStringLiteral("%1 has ended").arg(who));
    if (runsAnotherProgram(*pid, program))
        return judged(Kind::Stale, QStringLiteral("%1 has ended; that number is another program's now").arg(who));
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

QByteArray lockFileContents()
{
    // The program by the name the system gives it, so that a later start
    // can tell it from another program that got the same number.
    const qint64 pid = ::getpid();
    QString program = programOf(pid);
    if (program.isEmpty())
        program = QCoreApplication::applicationName();
    return QByteArray::number(pid) + '\n' + program.toUtf8() + '\n' + QSysInfo::machineHostName().toUtf8() + '\n';
}

} // namespace kv
