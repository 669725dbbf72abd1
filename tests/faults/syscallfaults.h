#pragma once

#include <QString>
#include <functional>

namespace kv::test {

// What the system calls of a save meet, for files under one directory.
enum class SyscallFault {
    None,
    FileSyncFails,       // fdatasync of a file fails with EIO
    DirectorySyncFails,  // fsync of the directory fails with EIO
    ShortWrites,         // every write takes at most a few bytes
    ShortWritesThenFull, // a few bytes per write, then ENOSPC once some have gone
    WriteFails           // every write of a file fails with EIO
};

// The kind of file system the directory behaves as.
enum class FileSystem {
    Posix,
    // As FAT or exFAT: no hard links (link fails with EPERM), no rename that
    // refuses to replace (renameat2 with flags fails with EINVAL), and no
    // owners or modes (fchown, fchmod and chmod fail with EPERM).
    WithoutLinksOrModes
};

// Injects a fault into this process's write, fdatasync and fsync calls on
// files and directories under `dir`, for as long as it lives, and makes the
// directory behave as the file system given. The calls are interposed by
// this test program itself, so they reach the program's own writer and
// Qt's alike, also in a child forked meanwhile; everything else passes
// through untouched.
class InjectedFaults {
public:
    InjectedFaults(const QString &dir, SyscallFault fault, FileSystem fileSystem = FileSystem::Posix);
    ~InjectedFaults();
    InjectedFaults(const InjectedFaults &) = delete;
    InjectedFaults &operator=(const InjectedFaults &) = delete;

    // How often the fault struck.
    int hits() const;
    // Runs `action` once, just before the first fdatasync under the
    // directory goes through (another writer acting in the middle of a save).
    void beforeFirstFileSync(std::function<void()> action);
};

} // namespace kv::test
