// The lock on a directory through flock() on the open directory: released
// by the system when the descriptor closes, also when the process dies.

#include "platform/directorylock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kv::platform {

DirectoryLock::~DirectoryLock()
{
    release();
}

DirectoryLock::Outcome DirectoryLock::take(const QString &dir)
{
    if (m_handle >= 0)
        return Outcome::Taken;
    const int fd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return Outcome::NotKept;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        m_handle = fd;
        return Outcome::Taken;
    }
    const int error = errno;
    ::close(fd);
    return error == EWOULDBLOCK ? Outcome::HeldElsewhere : Outcome::NotKept;
}

void DirectoryLock::release()
{
    if (m_handle >= 0)
        ::close(m_handle);
    m_handle = -1;
}

} // namespace kv::platform
