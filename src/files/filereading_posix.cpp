// Reading the data directory's files through POSIX calls: opened without
// waiting, checked to be a regular file on the descriptor that is read.

#include "files/filereading.h"

#include "dayfile/logerror.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {

namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// What a file that is not a regular file is, in words.
QString whatItIs(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("a directory");
    if (S_ISFIFO(mode))
        return QStringLiteral("a FIFO");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    if (S_ISCHR(mode))
        return QStringLiteral("a character device");
    if (S_ISBLK(mode))
        return QStringLiteral("a block device");
    return QStringLiteral("a file of an unknown kind");
}

[[noreturn]] void refuse(const QString &path, mode_t mode)
{
    throw LogError::inFile(path, QStringLiteral("is %1, not a %2").arg(whatItIs(mode), stationFileKind(path)));
}

} // namespace

ReadingFile::ReadingFile(const QString &path) : m_path(path)
{
    const QByteArray native = QFile::encodeName(path);
    // O_NONBLOCK: a FIFO opens at once instead of waiting for a writer;
    // on a regular file it changes nothing, its reads never wait.
    do {
        m_fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (m_fd < 0 && errno == EINTR);
    if (m_fd < 0) {
        const int error = errno;
        // A socket cannot be opened at all: it is named for what it is.
        struct stat info {};
        if (error == ENXIO && ::stat(native.constData(), &info) == 0 && !S_ISREG(info.st_mode))
            refuse(path, info.st_mode);
        throw LogError::inFile(path, QStringLiteral("cannot be opened: %1").arg(systemReason(error)));
    }
    struct stat info {};
    if (::fstat(m_fd, &info) != 0) {
        const int error = errno;
        ::close(m_fd);
        throw LogError::inFile(path, QStringLiteral("cannot be opened: %1").arg(systemReason(error)));
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(m_fd);
        refuse(path, info.st_mode);
    }
    m_size = static_cast<qint64>(info.st_size);
}

ReadingFile::~ReadingFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

qsizetype ReadingFile::read(char *buffer, qsizetype capacity)
{
    for (;;) {
        const ssize_t n = ::read(m_fd, buffer, static_cast<std::size_t>(capacity));
        if (n >= 0)
            return static_cast<qsizetype>(n);
        // A regular file's read never waits, so an ending signal that came
        // meanwhile is seen as soon as the read is done.
        if (errno != EINTR)
            throw LogError::inFile(m_path, QStringLiteral("cannot be read: %1").arg(systemReason(errno)));
    }
}

QString stationFileKind(const QString &path)
{
    if (path.endsWith(QLatin1String(".history")))
        return QStringLiteral("journal");
    if (path.endsWith(QLatin1String(".txt")))
        return QStringLiteral("summary file");
    return QStringLiteral("day file");
}

} // namespace kv
