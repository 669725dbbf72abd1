#include "platform/posix/systemfailure.h"

#include "platform/systemerror.h"

#include <cerrno>
#include <cstring>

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

} // namespace kv::platform
