// A journal's lines put on disk through POSIX calls, each one synced.

#include "platform/syncedwrites.h"

#include "platform/posix/fileowner.h"
#include "platform/posix/systemfailure.h"
#include "platform/posix/writeeverybyte.h"
#include "platform/readingfile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv::platform {

namespace {

int putAt(int fd, qint64 at, const QByteArray &bytes)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return errno;
    if (info.st_size > at && ::ftruncate(fd, static_cast<off_t>(at)) != 0)
        return errno;
    if (::lseek(fd, static_cast<off_t>(at), SEEK_SET) < 0)
        return errno;
    int error = writeEveryByte(fd, bytes.constData(), bytes.size());
    if (error == 0 && ::fdatasync(fd) != 0)
        error = errno;
    // Whatever part of the bytes went in is taken out again: the file
    // must never end in a piece of a line that the next one would continue.
    if (error != 0)
        (void)::ftruncate(fd, static_cast<off_t>(at));
    return error;
}

int syncDirectory(const QString &path)
{
    const QByteArray dir = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

} // namespace

void writeAtEndSynced(const QString &path, qint64 at, const QByteArray &bytes)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat before {};
    const bool made = ::lstat(native.constData(), &before) != 0;
    // O_NONBLOCK: a FIFO in the journal's place fails at once (no reader)
    // or opens at once, instead of waiting for a reader; either way it is
    // refused below, as anything else that is not a regular file.
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int error = errno;
        struct stat info {};
        if (::lstat(native.constData(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode))
            throw NotARegularFile(path, whatItIs(info.st_mode));
        fail(path, QStringLiteral("cannot be written"), error);
    }
    struct stat opened {};
    if (::fstat(fd, &opened) == 0 && !S_ISREG(opened.st_mode)) {
        ::close(fd);
        throw NotARegularFile(path, whatItIs(opened.st_mode));
    }
    const QByteArray dir = QFile::encodeName(QFileInfo(path).absolutePath());
    int error = made ? takeDirectoryOwnership(fd, dir.constData()) : 0;
    if (error == 0)
        error = putAt(fd, at, bytes);
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0) {
        if (made)
            ::unlink(native.constData()); // a journal that never held a line is no journal
        fail(path, QStringLiteral("cannot be written"), error);
    }
    if (made) {
        if (const int syncError = syncDirectory(path)) {
            // Its name could still be lost in a power cut: it is taken back.
            ::unlink(native.constData());
            fail(path, QStringLiteral("cannot be made: the directory could not be synced to disk"), syncError);
        }
    }
}

} // namespace kv::platform
