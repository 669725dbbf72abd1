#include "platform/posix/fileowner.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace kv::platform {

namespace {

// The permission bits a day file may have: never a set-user or set-group
// bit (a day file is no program), nor the sticky bit.
constexpr mode_t kPermissionBits = 0777;

// Only root gives a file to another user; anyone may give it a group of
// their own. What cannot be given stays as it is.
void giveOwner(int fd, const struct stat &own, uid_t owner, gid_t group)
{
    if (own.st_uid == owner && own.st_gid == group)
        return;
    if (::fchown(fd, owner, group) != 0 && own.st_gid != group)
        (void)::fchown(fd, static_cast<uid_t>(-1), group);
}

// A file system without permissions (FAT, exFAT) says so with one of
// these; the file then has what the mount gives every file.
bool keepsNoModes(int error)
{
    return error == ENOSYS || error == EPERM || error == EOPNOTSUPP || error == ENOTSUP;
}

int giveMode(int fd, const struct stat &own, mode_t mode)
{
    if ((own.st_mode & 07777) == mode)
        return 0;
    if (::fchmod(fd, mode) == 0 || keepsNoModes(errno))
        return 0;
    return errno;
}

} // namespace

int keepOwnerAndMode(int fd, uid_t owner, gid_t group, mode_t mode)
{
    struct stat own {};
    if (::fstat(fd, &own) != 0)
        return errno;
    giveOwner(fd, own, owner, group);
    return giveMode(fd, own, mode & kPermissionBits);
}

int takeDirectoryOwnership(int fd, const char *dir)
{
    struct stat own {};
    struct stat directory {};
    if (::fstat(fd, &own) != 0 || ::stat(dir, &directory) != 0)
        return errno;
    giveOwner(fd, own, directory.st_uid, directory.st_gid);
    // What the user's file mask leaves of the new file, plus group write
    // where the directory is the group's to write in.
    return giveMode(fd, own, (own.st_mode & kPermissionBits) | (directory.st_mode & S_IWGRP));
}

} // namespace kv::platform
