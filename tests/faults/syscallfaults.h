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

// Injects a fault into this process's write, fdatasync and fsync calls on
// files and directories under `dir`, for as long as it lives. The calls are
// interposed by this test program itself, so they reach the program's own
// writer and Qt's alike; everything else passes through untouched.
class InjectedFaults {
public:
    InjectedFaults(const QString &dir, SyscallFault fault);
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
