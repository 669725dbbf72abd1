#include "cli/standardoutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace kv {

bool StandardOutput::fail(int error)
{
    m_failure = QStringLiteral("standard output cannot be written: %1")
                    .arg(QString::fromLocal8Bit(std::strerror(error)));
    return false;
}

bool StandardOutput::write(const QByteArray &bytes)
{
    if (!m_failure.isEmpty())
        return false;
    errno = 0;
    const auto size = static_cast<std::size_t>(bytes.size());
    if (std::fwrite(bytes.constData(), 1, size, stdout) != size)
        return fail(errno != 0 ? errno : EIO);
    return true;
}

bool StandardOutput::close()
{
    if (!m_failure.isEmpty())
        return false;
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        return fail(errno != 0 ? errno : EIO);
    // Closing reports what a flush cannot see, such as a delayed write
    // error of a network file system.
    if (std::fclose(stdout) != 0)
        return fail(errno != 0 ? errno : EIO);
    return true;
}

} // namespace kv
