// What the system says about a path: which file it leads to, whether a
// name is taken and what it holds, whether the path is one it can look
// at; and the directory made for the user alone.

#include "platform/filesystem.h"

#include "platform/posix/fileidentity.h"
#include "platform/posix/systemfailure.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace kv::platform {

// An inode number is unique only within its file system, so the device belongs to the identity.
FileIdentity identityIn(const struct stat &info)
{
    return {static_cast<quint64>(info.st_dev), static_cast<quint64>(info.st_ino)};
}

// Links are followed, so a link and the file it leads to have the same identity, as have two hard
// links to one file.
std::optional<FileIdentity> identityOf(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return identityIn(info);
}

// When output is redirected to a file, this equals identityOf() for that file, which shows that
// both are the same.
std::optional<FileIdentity> identityOfStandardOutput()
{
    struct stat info {};
    if (::fstat(STDOUT_FILENO, &info) != 0)
        return std::nullopt;
    return identityIn(info);
}

// The name itself is looked at first; for a link, the second look overwrites `info`, so that all
// facts but isLink describe the target.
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
    // For root, access() grants writing even to a file of mode 0444; the owner's write bit is
    // asked for as well, so such a file counts as not writable.
    facts.writable = ::access(native.constData(), W_OK) == 0 && (info.st_mode & S_IWUSR);
    facts.identity = identityIn(info);
    // Widened before multiplying: 1 s and 500,000,000 ns give 1,500,000,000.
    facts.modifiedNs = qint64(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
    facts.changedNs = qint64(info.st_ctim.tv_sec) * 1'000'000'000 + info.st_ctim.tv_nsec;
    return facts;
}

// A link that leads nowhere takes its name too, as lstat() does not follow it.
bool nameTaken(const QString &path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

// True for a missing name as well as for a dangling link; another failure, such as a directory
// that may not be searched, gives false.
bool leadsNowhere(const QString &path)
{
    struct stat ignored {};
    return ::stat(QFile::encodeName(path).constData(), &ignored) != 0 && errno == ENOENT;
}

namespace {

NameEntry::Kind kindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return NameEntry::Kind::RegularFile;
    if (S_ISDIR(mode))
        return NameEntry::Kind::Directory;
    if (S_ISLNK(mode))
        return NameEntry::Kind::SymbolicLink;
    return NameEntry::Kind::Other;
}

} // namespace

// Only a missing name gives nothing; other failures go to fail(), so that "not there" is never
// confused with "could not be seen".
std::optional<NameEntry> entryOfName(const QString &path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) {
        if (errno == ENOENT)
            return std::nullopt;
        fail(path, QStringLiteral("cannot be looked at"), errno);
    }
    NameEntry entry;
    entry.kind = kindOf(info.st_mode);
    entry.owner = info.st_uid;
    entry.modified = {static_cast<qint64>(info.st_mtim.tv_sec), static_cast<qint64>(info.st_mtim.tv_nsec)};
    return entry;
}

// A name that exists already is accepted as it is; entryOfName() tells its kind and owner.
void makeDirectoryForTheUserAlone(const QString &path)
{
    if (::mkdir(QFile::encodeName(path).constData(), S_IRWXU) != 0 && errno != EEXIST)
        fail(path, QStringLiteral("cannot be made"), errno);
}

bool pathTooLong(const QString &path)
{
    struct stat ignored {};
    return ::stat(QFile::encodeName(path).constData(), &ignored) != 0 && errno == ENAMETOOLONG;
}

} // namespace kv::platform
