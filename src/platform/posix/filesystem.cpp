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

PathFacts factsOf(const QString &path)
{
    PathFacts facts;
    const QByteArray native = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(native.constData(), &info) != 0)
        return facts;
    facts.isLink = S_ISLNK(info.st_mode);
    if (facts.isLink && ::stat(native.constData(), &info) != 0)
        return facts; // a link that leads nowhere
    facts.exists = true;
    facts.isFile = S_ISREG(info.st_mode);
    facts.isDir = S_ISDIR(info.st_mode);
    facts.size = static_cast<qint64>(info.st_size);
    facts.writable = ::access(native.constData(), W_OK) == 0 && (info.st_mode & S_IWUSR);
    facts.identity = identityIn(info);
    facts.modifiedNs = qint64(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
    facts.changedNs = qint64(info.st_ctim.tv_sec) * 1'000'000'000 + info.st_ctim.tv_nsec;
    return facts;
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
