#include "log/filewriting.h"

#include "log/logerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <functional>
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

[[noreturn]] void fail(const QString &path, const QString &what, int error)
{
    throw LogError::inFile(path, QStringLiteral("%1: %2").arg(what, systemReason(error)));
}

QByteArray nativePath(const QString &path)
{
    return QFile::encodeName(path);
}

int writeAll(int fd, const char *bytes, qsizetype size)
{
    // A write may take only part of the bytes (a signal, a nearly full
    // disk); the rest follows until all are written or the system says why not.
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, static_cast<size_t>(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return ENOSPC; // the device takes nothing more and gives no reason
        bytes += n;
        size -= n;
    }
    return 0;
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

// Puts the directory entry of a file on disk, so that a power cut cannot
// bring back the state before a rename or a link.
int syncDirectoryOf(const QString &path)
{
    const QByteArray dir = nativePath(QFileInfo(path).absolutePath());
    const int fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int result = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return result;
}

void requireDirectorySynced(const QString &path)
{
    if (const int error = syncDirectoryOf(path)) {
        fail(path, QStringLiteral("was written, but the directory could not be synced to disk, so a power cut "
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
        if (const int error = writeAll(m_fd, bytes, size))
            fail(m_target, QStringLiteral("cannot be written"), error);
    }

    // The new file takes the owner and the permissions of the one it
    // replaces: root saving an observer's day leaves it the observer's.
    void takeOwnerAndModeOf(const struct stat &old)
    {
        struct stat own {};
        if (::fstat(m_fd, &own) == 0 && (own.st_uid != old.st_uid || own.st_gid != old.st_gid)) {
            // Only root may give a file away; anyone else's file becomes theirs.
            (void)::fchown(m_fd, old.st_uid, old.st_gid);
        }
        if (::fchmod(m_fd, old.st_mode & 07777) != 0)
            fail(m_target, QStringLiteral("cannot be written"), errno);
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

    enum class Link { Made, NameTaken, NotSupported };

    // Gives the new file the target's name, unless a file has it already.
    Link linkAsTarget()
    {
        if (::link(m_name.constData(), nativePath(m_target).constData()) != 0) {
            if (errno == EEXIST)
                return Link::NameTaken;
            if (errno == EPERM || errno == ENOTSUP || errno == EOPNOTSUPP || errno == ENOSYS)
                return Link::NotSupported;
            fail(m_target, QStringLiteral("cannot be written"), errno);
        }
        requireDirectorySynced(m_target);
        return Link::Made;
    }

private:
    QString m_target;
    QByteArray m_name;
    int m_fd = -1;
};

// Where the file system has no hard links: the target is made exclusively
// and its content written in place. False when a file has its name.
bool createInPlace(const QString &path, const std::function<int(int fd)> &writeContent)
{
    const int fd = ::open(nativePath(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == EEXIST)
            return false;
        fail(path, QStringLiteral("cannot be written"), errno);
    }
    if (const int error = syncAndClose(fd, writeContent(fd)))
        fail(path, QStringLiteral("cannot be written"), error);
    requireDirectorySynced(path);
    return true;
}

// Hands a file's bytes to `take` a piece at a time; stops at the first
// piece `take` fails on and returns its reason, else 0.
int forEachPiece(QFile &source, const std::function<int(const char *, qint64)> &take)
{
    char piece[64 * 1024];
    for (;;) {
        const qint64 n = source.read(piece, sizeof piece);
        if (n < 0)
            throw LogError::inFile(source.fileName(),
                                   QStringLiteral("cannot be read: %1").arg(source.errorString()));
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
    const bool replacing = ::stat(nativePath(path).constData(), &old) == 0;
    NewFile file(path);
    file.write(bytes.constData(), bytes.size());
    if (replacing)
        file.takeOwnerAndModeOf(old);
    file.finish();
    file.replaceTarget();
}

bool createFileIfAbsent(const QString &path, const QByteArray &bytes)
{
    if (QFileInfo::exists(path))
        return false;
    NewFile file(path);
    file.write(bytes.constData(), bytes.size());
    file.finish();
    // A link, unlike a rename, never takes the place of a file that came
    // into being since the check above.
    switch (file.linkAsTarget()) {
    case NewFile::Link::Made: return true;
    case NewFile::Link::NameTaken: return false;
    case NewFile::Link::NotSupported: break;
    }
    return createInPlace(path, [&](int fd) { return writeAll(fd, bytes.constData(), bytes.size()); });
}

bool copyToNewFile(const QString &from, const QString &to)
{
    if (QFileInfo::exists(to))
        return false;
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        throw LogError::inFile(from, QStringLiteral("cannot be opened: %1").arg(source.errorString()));
    NewFile file(to);
    forEachPiece(source, [&](const char *bytes, qint64 n) {
        file.write(bytes, n);
        return 0;
    });
    file.finish();
    switch (file.linkAsTarget()) {
    case NewFile::Link::Made: return true;
    case NewFile::Link::NameTaken: return false;
    case NewFile::Link::NotSupported: break;
    }
    if (!source.seek(0))
        throw LogError::inFile(from, QStringLiteral("cannot be read: %1").arg(source.errorString()));
    return createInPlace(to, [&](int fd) {
        return forEachPiece(source, [fd](const char *bytes, qint64 n) { return writeAll(fd, bytes, n); });
    });
}

bool fillEmptyFile(const QString &path, const QByteArray &bytes)
{
    const int fd = ::open(nativePath(path).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        fail(path, QStringLiteral("cannot be written"), errno);
    struct stat info {};
    int error = ::fstat(fd, &info) == 0 ? 0 : errno;
    const bool empty = error == 0 && info.st_size == 0;
    if (empty)
        error = writeAll(fd, bytes.constData(), bytes.size());
    if (const int closing = syncAndClose(fd, error, empty))
        fail(path, QStringLiteral("cannot be written"), closing);
    return empty;
}

} // namespace kv
