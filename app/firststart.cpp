#include "firststart.h"

#include "platform/filesystem.h"
#include "platform/systemerror.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace kv {

namespace {

// True when nothing at all is at the path, not even a dangling link.
bool nothingAt(const QString &path)
{
    const QFileInfo info(path);
    return !info.exists() && !info.isSymLink();
}

// Makes one directory for the user alone; returns why it failed.
std::optional<QString> makeOneDirectory(const QString &path)
{
    try {
        platform::makeDirectoryForTheUserAlone(path);
        return std::nullopt;
    } catch (const platform::SystemError &error) {
        return error.reason();
    }
}

} // namespace

FirstStart makeDataDirOnFirstStart(const QString &dataDir)
{
    FirstStart outcome;
    const QString target = QDir::cleanPath(QDir::fromNativeSeparators(dataDir));
    // A byte that is not UTF-8 was read as U+FFFD and names another place.
    if (target.isEmpty() || target.contains(QChar::ReplacementCharacter) || !nothingAt(target))
        return outcome;
    // The missing directories from the top down.
    QStringList missing;
    for (QString path = target; nothingAt(path); path = QFileInfo(path).path()) {
        if (missing.contains(path))
            break; // the root itself
        missing.prepend(path);
    }
    for (const QString &path : std::as_const(missing)) {
        if (const std::optional<QString> cause = makeOneDirectory(path)) {
            outcome.problem = QStringLiteral("The data directory %1 does not exist and cannot be made: %2.")
                                  .arg(QDir::toNativeSeparators(dataDir), *cause);
            return outcome;
        }
    }
    outcome.madeDataDir = true;
    return outcome;
}

QString dataDirMadeNotice(const QString &dataDir)
{
    return QStringLiteral("kestrovane: made the data directory %1 for the day files (the first start here)\n")
        .arg(QDir::toNativeSeparators(dataDir));
}

} // namespace kv
