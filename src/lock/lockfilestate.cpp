#include "lock/lockfilestate.h"

#include "identity/identity.h"
#include "platform/filesystem.h"
#include "platform/processes.h"
#include "platform/smallfiles.h"
#include "platform/systemerror.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <climits>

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
using platform::NameEntry;
using platform::ProcessStat;

LockFileState judged(Kind kind, const QString &text)
{
    LockFileState state;
    state.kind = kind;
    state.text = text;
    return state;
}

// A process that has ended but whose parent has not yet taken note of it
// (a zombie) is still there, yet holds nothing any more.
bool processLives(qint64 pid, const std::optional<ProcessStat> &facts)
{
    return platform::processExists(pid) && !(facts && facts->ended);
}

// Why the live process `pid` is not the one that wrote the lock file for
// `program` at `writtenAt`: its number was given to a new process after
// the holder died. Empty where it may be the holder, and where the system
// does not tell.
QString notTheWriter(qint64 pid, const QString &program, const std::optional<ProcessStat> &facts,
                     const platform::FileTime &writtenAt)
{
    if (program.isEmpty())
        return {};
    // The program's file where this user may look into the process (its
    // own processes); else, for another user's, the name every user may read.
    constexpr int kLongestName = 15;
    const QString running = platform::programFileOf(pid);
    if (!running.isEmpty() ? running != program : facts && facts->name != program.left(kLongestName))
        return QStringLiteral("that number is another program's now");
    if (facts && facts->startedAt > 0 && facts->startedAt > writtenAt.inSeconds() + kStartedAfterSlackSeconds)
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

LockFileState judgeContents(const QByteArray &contents, const NameEntry &entry)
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
    const qint64 started = platform::computerStartTime();
    if (started > 0 && entry.modified.seconds < started - kStartSlackSeconds)
        return judged(Kind::Stale, QStringLiteral("it was left from before the computer last started"));
    // Written since, by another start of a system of the same name (another
    // computer or virtual machine): that process cannot be asked either.
    const QByteArray boot = lines.value(3);
    const QByteArray thisStart = platform::thisStartOfTheSystem();
    if (!boot.isEmpty() && !thisStart.isEmpty() && boot != thisStart)
        return judged(Kind::Holder, who);
    const std::optional<ProcessStat> facts = platform::processStat(*pid);
    if (!processLives(*pid, facts))
        return judged(Kind::Stale, QStringLiteral("%1 has ended").arg(who));
    if (const QString why = notTheWriter(*pid, program, facts, entry.modified); !why.isEmpty())
        return judged(Kind::Stale, QStringLiteral("%1 has ended; %2").arg(who, why));
    return judged(Kind::Holder, who);
}

} // namespace

std::optional<QByteArray> readLockFile(const QString &path)
{
    // Never through a link, and never waiting on a pipe of that name.
    return platform::readSmallFile(path, kLongestLockFile);
}

LockFileState judgeLockFile(const QString &path)
{
    std::optional<NameEntry> entry;
    try {
        entry = platform::entryOfName(path);
    } catch (const platform::SystemError &error) {
        return judged(Kind::Unreplaceable, QStringLiteral("cannot be looked at: %1").arg(error.reason()));
    }
    if (!entry)
        return {};
    LockFileState state;
    if (entry->kind == NameEntry::Kind::SymbolicLink) {
        if (platform::leadsNowhere(path))
            state = judged(Kind::Stale, QStringLiteral("it was a symbolic link to nothing"));
        else
            state = judged(Kind::Unreplaceable, QStringLiteral("is a symbolic link to %1, not a lock file of its own")
                                                    .arg(QDir::toNativeSeparators(QFileInfo(path).symLinkTarget())));
    } else if (entry->kind == NameEntry::Kind::Directory) {
        state = judged(Kind::Unreplaceable, QStringLiteral("is a directory, not a lock file"));
    } else if (entry->kind != NameEntry::Kind::RegularFile) {
        state = judged(Kind::Unreplaceable, QStringLiteral("is not a file, so it cannot be a lock file"));
    } else if (const std::optional<QByteArray> contents = readLockFile(path)) {
        state = judgeContents(*contents, *entry);
        state.contents = *contents;
    } else {
        // Whoever made it unreadable, no holder can be told from it.
        state = judged(Kind::Stale, QStringLiteral("it could not be read"));
    }
    state.owner = entry->owner;
    return state;
}

QByteArray lockFileContents()
{
    // The program by the name the system gives it, so that a later start
    // can tell it from another program that got the same number.
    const qint64 pid = platform::thisProcessId();
    QString program = platform::programFileOf(pid);
    if (program.isEmpty())
        program = QCoreApplication::applicationName();
    return QByteArray::number(pid) + '\n' + program.toUtf8() + '\n' + hostName().toUtf8() + '\n' +
           platform::thisStartOfTheSystem() + '\n';
}

} // namespace kv
