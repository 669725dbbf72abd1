// What the system says about a path: which file it leads to, whether a
// name is taken, whether the path is one it can look at.

#include "platform/filesystem.h"

#include "platform/posix/fileidentity.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace kv::platform {

FileIdentity identityIn(const struct stat &info)
{
    return {static_cast<quint64>(info.st_dev), static_cast<quint64>(info.st_ino)};
}

std::optional<FileIdentity> identityOf(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return identityIn(info);
}

std::optional<FileIdentity> identityOfStandardOutput()
{
    struct stat info {};
    if (::fstat(STDOUT_FILENO, &info) != 0)
        return std::nullopt;
    return identityIn(info);
}

bool nameTaken(const QString &path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

bool pathTooLong(const QString &path)
{
    struct stat ignored {};
    return ::stat(QFile::encodeName(path).constData(), &ignored) != 0 && errno == ENAMETOOLONG;
}

} // namespace kv::platform
