// Reading a file through POSIX calls: opened without waiting, checked to
// be a regular file on the descriptor that is read.

#include "platform/readingfile.h"

#include "platform/posix/systemfailure.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv::platform {

namespace {

[[noreturn]] void cannotOpen(const QString &path, int error)
{
    throw SystemError(path, QStringLiteral("cannot be opened"), systemReason(error), causeOf(error));
}

} // namespace

NotARegularFile::NotARegularFile(const QString &path, const QString &whatItIs)
    : SystemError(path, QStringLiteral("is"), whatItIs), m_whatItIs(whatItIs)
{
}

ReadingFile::ReadingFile(const QString &path) : m_path(path)
{
    const QByteArray native = QFile::encodeName(path);
    // O_NONBLOCK: a FIFO opens at once instead of waiting for a writer;
    // on a regular file it changes nothing, its reads never wait.
    do {
        m_handle = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (m_handle < 0 && errno == EINTR);
    if (m_handle < 0) {
        const int error = errno;
        // A socket cannot be opened at all: it is named for what it is.
        struct stat info {};
        if (error == ENXIO && ::stat(native.constData(), &info) == 0 && !S_ISREG(info.st_mode))
            throw NotARegularFile(path, whatItIs(info.st_mode));
        cannotOpen(path, error);
    }
    struct stat info {};
    if (::fstat(m_handle, &info) != 0) {
        const int error = errno;
        ::close(m_handle);
        cannotOpen(path, error);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(m_handle);
        throw NotARegularFile(path, whatItIs(info.st_mode));
    }
    m_size = static_cast<qint64>(info.st_size);
}

ReadingFile::~ReadingFile()
{
    if (m_handle >= 0)
        ::close(m_handle);
}

qsizetype ReadingFile::read(char *buffer, qsizetype capacity)
{
    for (;;) {
        const ssize_t n = ::read(m_handle, buffer, static_cast<std::size_t>(capacity));
        if (n >= 0)
            return static_cast<qsizetype>(n);
        // A regular file's read never waits, so an ending signal that came
        // meanwhile is seen as soon as the read is done.
        if (errno != EINTR)
            throw SystemError(m_path, QStringLiteral("cannot be read"), systemReason(errno));
    }
}

void ReadingFile::seek(qint64 offset)
{
    if (::lseek(m_handle, static_cast<off_t>(offset), SEEK_SET) < 0)
        throw SystemError(m_path, QStringLiteral("cannot be read"), systemReason(errno));
}

} // namespace kv::platform
