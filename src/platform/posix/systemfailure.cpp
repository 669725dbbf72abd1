#include "platform/posix/systemfailure.h"

#include "platform/systemerror.h"

#include <cerrno>
#include <cstring>

namespace kv::platform {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

void fail(const QString &path, const QString &what, int error)
{
    throw SystemError(path, what, systemReason(error), error == ENOENT);
}

} // namespace kv::platform
