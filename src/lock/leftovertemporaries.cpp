#include "lock/leftovertemporaries.h"

#include "lock/datadirlock.h"
#include "lock/processfacts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {

namespace {

// The names the writer gives a new day or summary file before it takes
// its name: the file's name, a dot and six letters or digits.
bool isTemporaryName(const QString &name)
{
    static const QRegularExpression temporary(QStringLiteral("^\\d{8}\\.(dat|txt)\\.[A-Za-z0-9]{6}$"));
    return temporary.match(name).hasMatch();
}

double modifiedAt(const struct stat &info)
{
    return static_cast<double>(info.st_mtim.tv_sec) + static_cast<double>(info.st_mtim.tv_nsec) / 1e9;
}

} // namespace

QString removeLeftoverTemporaryFiles(const DataDirLock &lock)
{
    if (!lock.isLocked() || !lock.holdsDirectoryLock())
        return {};
    const std::optional<ProcessStat> self = processStat(::getpid());
    if (!self || self->startedAt <= 0)
        return {};
    const QDir dir(lock.dataDir());
    QStringList removed;
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        if (!isTemporaryName(name))
            continue;
        const QByteArray native = QFile::encodeName(dir.filePath(name));
        struct stat info {};
        // Only a file of its own, never through a link, and only one made
        // before this process started: none of its own saves.
        if (::lstat(native.constData(), &info) != 0 || !S_ISREG(info.st_mode) || modifiedAt(info) >= self->startedAt)
            continue;
        if (::unlink(native.constData()) == 0 || errno == ENOENT)
            removed << name;
    }
    if (removed.isEmpty())
        return {};
    return QStringLiteral("removed %1 temporary file(s) that saves cut short had left in %2: %3")
        .arg(removed.size())
        .arg(QDir::toNativeSeparators(lock.dataDir()), removed.join(QStringLiteral(", ")));
}

} // namespace kv
