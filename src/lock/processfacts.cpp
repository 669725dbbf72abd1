#include "lock/processfacts.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <ctime>
#include <unistd.h>

namespace kv {

namespace {

double secondsOf(const timespec &time)
{
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
}

// As computerStartTime(), to the fraction of a second.
double computerStartedAt()
{
#ifdef CLOCK_BOOTTIME
    timespec wall{};
    timespec sinceStart{};
    if (::clock_gettime(CLOCK_REALTIME, &wall) == 0 && ::clock_gettime(CLOCK_BOOTTIME, &sinceStart) == 0)
        return secondsOf(wall) - secondsOf(sinceStart);
#endif
    return 0;
}

} // namespace

qint64 computerStartTime()
{
    return static_cast<qint64>(computerStartedAt());
}

std::optional<ProcessStat> processStat(qint64 pid)
{
#ifdef Q_OS_LINUX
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
    // after the computer started, is the 20th of them.
    const QList<QByteArray> fields = line.mid(nameEnd + 2).split(' ');
    facts.state = fields.value(0).isEmpty() ? '?' : fields.value(0).at(0);
    const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    bool ok = false;
    const qint64 ticks = fields.value(19).toLongLong(&ok);
    const double computerStarted = computerStartedAt();
    if (ok && ticksPerSecond > 0 && computerStarted > 0)
        facts.startedAt = computerStarted + static_cast<double>(ticks) / static_cast<double>(ticksPerSecond);
    return facts;
#else
    Q_UNUSED(pid);
    return std::nullopt;
#endif
}

} // namespace kv
