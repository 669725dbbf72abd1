#pragma once

#include <QString>

namespace kv::platform {

// The operating system's lock on a directory, held while this object holds
// it open: no one can delete or replace it, and it goes with the process
// however that ends. Another process that asks for it meanwhile is refused.
class DirectoryLock {
public:
    DirectoryLock() = default;
    ~DirectoryLock(); // lets go, as release()
    DirectoryLock(const DirectoryLock &) = delete;
    DirectoryLock &operator=(const DirectoryLock &) = delete;

    enum class Outcome {
        Taken,         // held from now on
        HeldElsewhere, // another holds it
        NotKept        // the directory cannot be opened, or its file system keeps no such locks
    };
    // Takes the lock on the directory at `dir` without waiting; Taken at
    // once while this object holds it already.
    Outcome take(const QString &dir);
    void release();
    bool held() const { return m_handle >= 0; }

private:
    int m_handle = -1; // the directory, open while the lock is held
};

} // namespace kv::platform
