/*
 * Makes the file system objects that tests put in place of a readable file, each through a
 * function that returns false on failure. A fixed table pairs each function with its names, so a
 * test can loop over all four. The native calls get their path through QFile::encodeName.
 */
#include "support/hostilefiles.h"

#include <QDir>
#include <QFile>

#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace kv::test {

namespace {

bool makeFifo(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
}

bool makeLinkToZero(const QString &path)
{
    return QFile::link(QStringLiteral("/dev/zero"), path);
}

// A socket's file stays after its socket is closed; opening it fails.
bool makeSocket(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    sockaddr_un address{};
    // Refusing an equal length too leaves room for the closing zero, which the zeroed address
    // supplies.
    if (native.size() >= static_cast<qsizetype>(sizeof address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, native.constData(), static_cast<std::size_t>(native.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    // It is bind that creates the file, so the descriptor can be closed whether or not it worked.
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

bool makeDirectory(const QString &path)
{
    return QDir().mkdir(path);
}

} // namespace

const HostileFile (&hostileFiles())[4]
{
    static const HostileFile all[] = {
        {"a FIFO", "a FIFO", makeFifo},
        {"a link to /dev/zero", "a character device", makeLinkToZero},
        {"a socket", "a socket", makeSocket},
        {"a directory", "a directory", makeDirectory},
    };
    return all;
}

} // namespace kv::test
