#pragma once

#include <sys/types.h>

namespace kv::platform {

// Owner, group and permission bits for a file the POSIX writer has just
// made, open as `fd`. Returns 0, or the system's reason when the mode
// cannot be set on a file system that keeps modes.

// As the file it replaces had them, without a set-user, set-group or
// sticky bit.
int keepOwnerAndMode(int fd, uid_t owner, gid_t group, mode_t mode);

// As a new file of the directory at `dir`: its owner and group as far as
// this process may give them, group write where the directory has it.
int takeDirectoryOwnership(int fd, const char *dir);

} // namespace kv::platform
