// Small files through POSIX calls: made with O_EXCL, read with O_NOFOLLOW
// and O_NONBLOCK, so that no link is followed and no pipe waited on.

#include "platform/smallfiles.h"

#include "platform/posix/systemfailure.h"
#include "platform/posix/writeeverybyte.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv::platform {

namespace {

constexpr qsizetype kReadPiece = 512;

// Reads until the end or until more than `enough` bytes are there, so a result longer than
// `enough` shows that the file goes beyond it. With `enough` at 1000, a long file yields 512, then
// 1024 bytes, and reading stops.
std::optional<QByteArray> readOpened(int fd, qsizetype enough)
{
    QByteArray bytes;
    char buffer[kReadPiece];
    while (bytes.size() <= enough) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        // A failed read drops the pieces already gathered, so a part never passes for the whole.
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        bytes.append(buffer, n);
    }
    return bytes;
}

} // namespace

// False means the name was taken, even by a link, and what holds it is untouched.
bool makeSmallFile(const QString &path, const QByteArray &bytes)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (errno == EEXIST)
            return false;
        fail(path, QStringLiteral("cannot be made"), errno);
    }
    int error = writeEveryByte(fd, bytes.constData(), bytes.size());
    if (::close(fd) != 0 && error == 0)
        error = errno;
    // An unfinished file is removed, or its name would make the next call return false.
    if (error != 0) {
        ::unlink(native.constData());
        fail(path, QStringLiteral("cannot be made"), error);
    }
    return true;
}

// An empty file gives an empty array; nothing is returned when the file cannot be opened or read,
// or is not a regular one.
std::optional<QByteArray> readSmallFile(const QString &path, qsizetype enough)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    std::optional<QByteArray> bytes;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
        bytes = readOpened(fd, enough);
    ::close(fd);
    return bytes;
}

// A name already gone counts as removed.
void removeFile(const QString &path)
{
    if (::unlink(QFile::encodeName(path).constData()) != 0 && errno != ENOENT)
        fail(path, QStringLiteral("cannot be removed"), errno);
}

} // namespace kv::platform
