#pragma once

#include <QLockFile>
#include <QString>

namespace kv {

// One writer per data directory: a program that changes day files holds
// this lock for as long as it may write. The lock is the file
// kestrovane.lock in the data directory; a lock left behind by a process
// that has died is taken over.
class DataDirLock {
public:
    explicit DataDirLock(const QString &dataDir);
    DataDirLock(const DataDirLock &) = delete;
    DataDirLock &operator=(const DataDirLock &) = delete;
    ~DataDirLock() = default; // QLockFile removes its file when it goes

    // Takes the lock, waiting up to timeoutMs for another holder to let go.
    // False when a live process holds it (or it cannot be made at all).
    bool tryLock(int timeoutMs = 0);
    bool isLocked() const { return m_lock.isLocked(); }

    // Who holds the lock, e.g. "process 1234 (kestrovane) on host station-pc";
    // empty when no one does.
    QString holder() const;
    // Why the last tryLock() failed although no one holds the lock (a
    // read-only data directory, for one); empty otherwise.
    QString problem() const { return m_problem; }

    QString lockFilePath() const { return m_path; }

private:
    QString m_path;
    QLockFile m_lock;
    QString m_problem;
};

} // namespace kv
