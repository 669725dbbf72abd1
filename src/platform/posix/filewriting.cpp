// The synced writes through POSIX calls: every file and its directory
// synced, each step checked, and a new file given the owner of the data
// directory.

#include "platform/syncedwrites.h"

#include "platform/filesystem.h"
#include "platform/posix/fileowner.h"
#include "platform/posix/systemfailure.h"
#include "platform/posix/writeeverybyte.h"
#include "platform/readingfile.h"
#include "platform/systemerror.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv::platform {

namespace {

QByteArray nativePath(const QString &path)
{
    return QFile::encodeName(path);
}

// Ends the writing of a file: its data synced to disk when something was
// written and nothing failed yet, then the file closed. The first failure
// (`error`, the sync's or the close's) is the one returned, else 0.
int syncAndClose(int fd, int error, bool written = true)
{
    if (written && error == 0 && ::fdatasync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

QByteArray directoryOf(const QString &path)
{
    return nativePath(QFileInfo(path).absolutePath());
}

// Puts the directory entry of a file on disk, so that a power cut cannot
// bring back the state before a rename or a link.
int syncDirectoryOf(const QString &path)
{
    const int fd = ::open(directoryOf(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int result = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return result;
}

void requireDirectorySynced(const QString &path)
{
    if (const int error = syncDirectoryOf(path)) {
        fail(path,
             QStringLiteral("was written, but the directory could not be synced to disk, so a power cut "
                            "could still undo it"),
             error);
    }
}

// A new file beside the target, under a name of its own, removed again
// unless it takes the target's name.
class NewFile {
public:
    explicit NewFile(const QString &target) : m_target(target)
    {
        for (int attempt = 0; attempt < 100; ++attempt) {
            QString suffix = QStringLiteral(".");
            for (int i = 0; i < 6; ++i) {
                static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
                suffix += QLatin1Char(kChars[QRandomGenerator::global()->bounded(62)]);
            }
            m_name = nativePath(target + suffix);
            m_fd = ::open(m_name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (m_fd >= 0)
                return;
            if (errno != EEXIST)
                fail(target, QStringLiteral("cannot be written"), errno);
        }
        fail(target, QStringLiteral("cannot be written"), EEXIST);
    }
    NewFile(const NewFile &) = delete;
    NewFile &operator=(const NewFile &) = delete;
    ~NewFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_name.isEmpty())
            ::unlink(m_name.constData());
    }

    void write(const char *bytes, qsizetype size)
    {
        if (const int error = writeEveryByte(m_fd, bytes, size))
            fail(m_target, QStringLiteral("cannot be written"), error);
    }

    // The new file takes the owner and the permission bits of the one it
    // replaces: root saving an observer's day leaves it the observer's.
    void takeOwnerAndModeOf(const struct stat &old)
    {
        if (const int error = keepOwnerAndMode(m_fd, old.st_uid, old.st_gid, old.st_mode))
            fail(m_target, QStringLiteral("cannot be written"), error);
    }

    // A file new to the data directory: its owner, as the directory's.
    void takeOwnerOfDirectory()
    {
        if (const int error = takeDirectoryOwnership(m_fd, directoryOf(m_target).constData()))
            fail(m_target, QStringLiteral("cannot be written"), error);
    }

    // All bytes on disk and the file closed, each step checked.
    void finish()
    {
        if (::fdatasync(m_fd) != 0)
            fail(m_target, QStringLiteral("cannot be written"), errno);
        const int fd = m_fd;
        m_fd = -1;
        if (::close(fd) != 0)
            fail(m_target, QStringLiteral("cannot be written"), errno);
    }

    void replaceTarget()
    {
        if (::rename(m_name.constData(), nativePath(m_target).constData()) != 0)
            fail(m_target, QStringLiteral("cannot be written"), errno);
        m_name.clear();
        requireDirectorySynced(m_target);
    }

    enum class Naming { Made, NameTaken, NotSupported };

    // Gives the finished file the target's name, unless a file (or a
    // link) has it already: by a hard link, else by a rename that refuses
    // to replace, where the file system has either. True when named, false
    // when the name was taken, nothing when the file system has neither.
    std::optional<bool> nameAsTarget()
    {
        Naming naming = linkAsTarget();
        if (naming == Naming::NotSupported)
            naming = renameUnlessTaken();
        if (naming == Naming::Made)
            requireDirectorySynced(m_target);
        if (naming == Naming::NotSupported)
            return std::nullopt;
        return naming == Naming::Made;
    }

    // Where the file system has neither (FAT, exFAT over FUSE): the name
    // is checked, then taken by a plain rename. Only the one program that
    // holds the data directory writes in it, so nothing comes between.
    bool renameIfNameFree()
    {
        struct stat taken {};
        if (::lstat(nativePath(m_target).constData(), &taken) == 0)
            return false;
        replaceTarget();
        return true;
    }

private:
    Naming linkAsTarget()
    {
        if (::link(m_name.constData(), nativePath(m_target).constData()) == 0)
            return Naming::Made; // the file's own name goes with the destructor
        if (errno == EEXIST)
            return Naming::NameTaken;
        if (errno == EPERM || errno == ENOTSUP || errno == EOPNOTSUPP || errno == ENOSYS)
            return Naming::NotSupported;
        fail(m_target, QStringLiteral("cannot be written"), errno);
    }

    Naming renameUnlessTaken()
    {
#if defined(RENAME_NOREPLACE)
        if (::renameat2(AT_FDCWD, m_name.constData(), AT_FDCWD, nativePath(m_target).constData(), RENAME_NOREPLACE) ==
            0) {
            m_name.clear();
            return Naming::Made;
        }
        if (errno == EEXIST)
            return Naming::NameTaken;
        if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP || errno == EOPNOTSUPP)
            return Naming::NotSupported;
        fail(m_target, QStringLiteral("cannot be written"), errno);
#else
        return Naming::NotSupported;
#endif
    }

    QString m_target;
    QByteArray m_name;
    int m_fd = -1;
};

// Where a finished file cannot take a name without the risk of replacing
// one: the target is made exclusively and its content written in place.
// False when a file has its name.
bool createInPlace(const QString &path, const std::function<int(int fd)> &writeContent)
{
    const int fd = ::open(nativePath(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == EEXIST)
            return false;
        fail(path, QStringLiteral("cannot be written"), errno);
    }
    int error = takeDirectoryOwnership(fd, directoryOf(path).constData());
    if (error == 0)
        error = writeContent(fd);
    if (const int closing = syncAndClose(fd, error)) {
        // Made here a moment ago and not finished (a full disk): it goes
        // again rather than stay as a part of a file.
        ::unlink(nativePath(path).constData());
        fail(path, QStringLiteral("cannot be written"), closing);
    }
    requireDirectorySynced(path);
    return true;
}

// Hands a file's bytes to `take` a piece at a time; stops at the first
// piece `take` fails on and returns its reason, else 0.
int forEachPiece(ReadingFile &source, const std::function<int(const char *, qint64)> &take)
{
    char piece[64 * 1024];
    for (;;) {
        const qsizetype n = source.read(piece, sizeof piece);
        if (n == 0)
            return 0;
        if (const int error = take(piece, n))
            return error;
    }
}

} // namespace

void replaceFile(const QString &path, const QByteArray &bytes)
{
    struct stat old {};
    const bool replacing = ::lstat(nativePath(path).constData(), &old) == 0;
    NewFile file(path);
    file.write(bytes.constData(), bytes.size());
    if (replacing)
        file.takeOwnerAndModeOf(old);
    else
        file.takeOwnerOfDirectory();
    file.finish();
    file.replaceTarget();
}

bool createFileIfAbsent(const QString &path, const QByteArray &bytes)
{
    if (nameTaken(path))
        return false;
    NewFile file(path);
    file.write(bytes.constData(), bytes.size());
    file.takeOwnerOfDirectory();
    file.finish();
    // Unlike a plain rename, these never take the place of a file that
    // came into being since the check above.
    if (const std::optional<bool> named = file.nameAsTarget())
        return *named;
    return createInPlace(path, [&](int fd) { return writeEveryByte(fd, bytes.constData(), bytes.size()); });
}

bool copyToNewFile(ReadingFile &source, const QString &to)
{
    NewFile file(to);
    forEachPiece(source, [&](const char *bytes, qint64 n) {
        file.write(bytes, n);
        return 0;
    });
    file.takeOwnerOfDirectory();
    file.finish();
    if (const std::optional<bool> named = file.nameAsTarget())
        return *named;
    // A copy made in place could be left empty by a power cut; this one is
    // whole under its name or not there at all.
    return file.renameIfNameFree();
}

bool fillEmptyFile(const QString &path, const QByteArray &bytes)
{
    // No following a link that took the name since the caller's check.
    const int fd = ::open(nativePath(path).constData(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        fail(path, QStringLiteral("cannot be written"), errno);
    struct stat info {};
    int error = ::fstat(fd, &info) == 0 ? 0 : errno;
    const bool empty = error == 0 && info.st_size == 0;
    if (empty)
        error = writeEveryByte(fd, bytes.constData(), bytes.size());
    if (const int closing = syncAndClose(fd, error, empty))
        fail(path, QStringLiteral("cannot be written"), closing);
    return empty;
}

} // namespace kv::platform
