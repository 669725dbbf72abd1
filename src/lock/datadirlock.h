#pragma once

#include "platform/directorylock.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace kv {

// One writer per data directory: a program that changes day files holds
// this lock for as long as it may write. It is two locks in one. The
// operating system's lock on the data directory itself is what keeps a
// second program out: no one can delete or replace it, and it goes with
// the process however that ends. The file kestrovane.lock in the directory
// names the holder (process, program, host) for the observer and for
// programs that know only the file; a lock file that names no live holder
// (a dead process, an empty or unreadable file, a link to nothing, one left
// from before the computer last started) is taken over.
class DataDirLock {
public:
    explicit DataDirLock(const QString &dataDir);
    DataDirLock(const DataDirLock &) = delete;
    DataDirLock &operator=(const DataDirLock &) = delete;
    ~DataDirLock(); // lets go, as unlock()

    // Takes the lock, waiting up to timeoutMs for another holder to let go.
    // False when a live process holds it, or when it cannot be taken at all
    // (then problem() says why).
    bool tryLock(int timeoutMs = 0);
    bool isLocked() const { return m_locked; }
    // Removes the lock file, if it still names this process, and lets go.
    void unlock();

    // Who holds the lock, e.g. "process 1234 (kestrovane) on host station-pc",
    // as its file names them; empty when the file names no live holder.
    QString holder() const;
    // Why the last tryLock() or restore() failed although no one holds the
    // lock (a read-only data directory, a directory named kestrovane.lock);
    // empty otherwise.
    QString problem() const { return m_problem; }
    // After a tryLock() that took over a lock file naming no live holder:
    // one line saying which and why; empty otherwise.
    QString takenOver() const { return m_takenOver; }

    // While the lock is held: makes its file name this process again when
    // it is gone or was replaced (a backup's older copy moved over it).
    // False, with problem(), when it cannot be made again, and from the
    // moment the file names another live holder on: then displaced().
    bool restore();
    // As restore(), before a save: a lock file that cannot be made again
    // fails the save (LogError), so nothing is written without it.
    void requireForSave();
    // Whether the lock file was found naming another live holder while this
    // process held the lock: the directory is reached through a second
    // mount (a share mounted twice), where the system's lock is not seen,
    // and that program writes there now. This process writes nothing more
    // until it is started again, whatever becomes of the lock file.
    bool displaced() const { return !m_displacedBy.isEmpty(); }
    // Once displaced: "Another program now writes to the data directory
    // <dir>: <who>", for the start of a message; empty otherwise.
    QString displacement() const;

    QString lockFilePath() const { return m_path; }
    QString dataDir() const { return m_dataDir; }
    // Whether the system's lock on the directory itself is held (not only
    // the lock file, as on a file system that keeps no such locks).
    bool holdsDirectoryLock() const { return m_directoryLock.held(); }

private:
    enum class Attempt { Locked, Held, Failed };
    Attempt attempt();
    bool takeDirectoryLock();
    void releaseDirectoryLock();
    bool makeLockFile();

    QString m_dataDir;
    QString m_path;
    QByteArray m_contents;                   // what this process's lock file holds
    platform::DirectoryLock m_directoryLock; // the system's, on the data directory
    bool m_locked = false;
    QString m_problem;
    QString m_takenOver;
    QString m_displacedBy; // who, as the lock file named them
};

class DayStore;

// Every save of the store to disk first makes sure that the lock still
// stands, restoring its file where needed; once the lock is gone, saves fail.
void guardSavesWith(DayStore &store, const std::weak_ptr<DataDirLock> &lock);

} // namespace kv
