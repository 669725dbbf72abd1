// What the system tells of processes: through kill() and Linux's /proc,
// whose stat line every user may read.

#include "platform/processes.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <unistd.h>

namespace kv::platform {

namespace {

double secondsOf(const timespec &time)
{
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
}

// As computerStartTime(), to the fraction of a second.
double computerStartedAt()
{
    timespec wall{};
    timespec sinceStart{};
    if (::clock_gettime(CLOCK_REALTIME, &wall) == 0 && ::clock_gettime(CLOCK_BOOTTIME, &sinceStart) == 0)
        return secondsOf(wall) - secondsOf(sinceStart);
    return 0;
}

} // namespace

qint64 thisProcessId()
{
    return ::getpid();
}

bool processExists(qint64 pid)
{
    // EPERM: there, but another user's.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

QString programFileOf(qint64 pid)
{
    QString executable = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
    // A program updated while it runs shows as "... (deleted)".
    executable.remove(QRegularExpression(QStringLiteral(" \\(deleted\\)$")));
    return executable.isEmpty() ? QString() : QFileInfo(executable).fileName();
}

std::optional<ProcessStat> processStat(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray line = stat.readAll();
    // The name stands in parentheses and may hold any byte, ")" too.
    const qsizetype nameStart = line.indexOf('(');
    const qsizetype nameEnd = line.lastIndexOf(')');
    if (nameStart < 0 || nameEnd < nameStart)
        return std::nullopt;
    ProcessStat facts;
    facts.name = QString::fromLocal8Bit(line.mid(nameStart + 1, nameEnd - nameStart - 1));
    // From the state on, the fields are numbers: the start, in clock ticks
    // after the computer started, is the 20th of them. A zombie (Z) or a
    // dead process (X) has ended.
    const QList<QByteArray> fields = line.mid(nameEnd + 2).split(' ');
    const char state = fields.value(0).isEmpty() ? '?' : fields.value(0).at(0);
    facts.ended = state == 'Z' || state == 'X';
    const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    bool ok = false;
    const qint64 ticks = fields.value(19).toLongLong(&ok);
    const double computerStarted = computerStartedAt();
    if (ok && ticksPerSecond > 0 && computerStarted > 0)
        facts.startedAt = computerStarted + static_cast<double>(ticks) / static_cast<double>(ticksPerSecond);
    return facts;
}

qint64 computerStartTime()
{
    return static_cast<qint64>(computerStartedAt());
}

QByteArray thisStartOfTheSystem()
{
    static const QByteArray id = [] {
        QFile file(QStringLiteral("/proc/sys/kernel/random/boot_id"));
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
    }();
    return id;
}

} // namespace kv::platform
