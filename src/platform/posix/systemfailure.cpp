/*
 * Turns an errno value into a thrown SystemError. fail() is given the number and passes it to
 * systemReason() for the text and to causeOf() for the cause, so nothing here reads errno itself.
 * whatItIs() stands apart and puts a file's mode into words.
 */
#include "platform/posix/systemfailure.h"

#include "platform/systemerror.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace kv::platform {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

SystemError::Cause causeOf(int error)
{
    switch (error) {
    case ENOENT:
        return SystemError::Cause::Missing;
    case EROFS:
        return SystemError::Cause::ReadOnly;
    case EACCES:
    case EPERM:
        return SystemError::Cause::NotPermitted;
    default:
        return SystemError::Cause::Other;
    }
}

void fail(const QString &path, const QString &what, int error)
{
    throw SystemError(path, what, systemReason(error), causeOf(error));
}

QString whatItIs(unsigned int mode)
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
    // The mode of a regular file or of a symbolic link would end up here too.
    return QStringLiteral("a file of an unknown kind");
}

} // namespace kv::platform
