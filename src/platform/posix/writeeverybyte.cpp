/*
 * Calls write() until nothing is left, moving on by what each call took: 6 of 10 bytes taken
 * leaves 4.
 */
#include "platform/posix/writeeverybyte.h"

#include <cerrno>
#include <unistd.h>

namespace kv::platform {

int writeEveryByte(int fd, const char *bytes, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, static_cast<size_t>(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        // A return of 0 sets no errno, and trying again could loop forever.
        if (n == 0)
            return ENOSPC;
        bytes += n;
        size -= n;
    }
    return 0;
}

} // namespace kv::platform
