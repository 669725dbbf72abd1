// A file's change time through stat(2): the kernel sets it on every change
// of the file's bytes or inode, and no call lets a user set it back.

#include "platform/filesystem.h"

#include <QFile>
#include <QTimeZone>

#include <sys/stat.h>

namespace kv::platform {

std::optional<QDateTime> changeTimeOf(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    const qint64 msecs = static_cast<qint64>(info.st_ctim.tv_sec) * 1000 + info.st_ctim.tv_nsec / 1000000;
    return QDateTime::fromMSecsSinceEpoch(msecs, QTimeZone::utc());
}

} // namespace kv::platform
