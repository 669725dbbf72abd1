#include "lock/leftovertemporaries.h"

#include "lock/datadirlock.h"
#include "platform/filesystem.h"
#include "platform/processes.h"
#include "platform/smallfiles.h"
#include "platform/systemerror.h"

#include <QDir>
#include <QRegularExpression>

namespace kv {

namespace {

// The names the writer gives a new day or summary file before it takes
// its name: the file's name, a dot and six letters or digits.
bool isTemporaryName(const QString &name)
{
    static const QRegularExpression temporary(QStringLiteral("^\\d{8}\\.(dat|txt)\\.[A-Za-z0-9]{6}$"));
    return temporary.match(name).hasMatch();
}

// Only a file of its own, never through a link, and only one made before
// this process started (at `startedAt`): none of its own saves.
bool leftBefore(const QString &path, double startedAt)
{
    try {
        const std::optional<platform::NameEntry> entry = platform::entryOfName(path);
        return entry && entry->kind == platform::NameEntry::Kind::RegularFile &&
               entry->modified.inSeconds() < startedAt;
    } catch (const platform::SystemError &) {
        return false;
    }
}

// Removed now, or gone already.
bool removed(const QString &path)
{
    try {
        platform::removeFile(path);
        return true;
    } catch (const platform::SystemError &) {
        return false;
    }
}

} // namespace

QString removeLeftoverTemporaryFiles(const DataDirLock &lock)
{
    if (!lock.isLocked() || !lock.holdsDirectoryLock())
        return {};
    const std::optional<platform::ProcessStat> self = platform::processStat(platform::thisProcessId());
    if (!self || self->startedAt <= 0)
        return {};
    const QDir dir(lock.dataDir());
    QStringList removedNames;
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        if (isTemporaryName(name) && leftBefore(dir.filePath(name), self->startedAt) && removed(dir.filePath(name)))
            removedNames << name;
    }
    if (removedNames.isEmpty())
        return {};
    return QStringLiteral("removed %1 temporary file(s) that saves cut short had left in %2: %3")
        .arg(removedNames.size())
        .arg(QDir::toNativeSeparators(lock.dataDir()), removedNames.join(QStringLiteral(", ")));
}

} // namespace kv
