#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace kv {

// What stands at the path of a data directory's lock file, judged by what
// it says about its holder.
struct LockFileState {
    enum class Kind {
        Absent,       // nothing there
        Holder,       // names a live process (or one on another host, which cannot be asked)
        Stale,        // names no live holder: it may be taken over
        Unreplaceable // not a lock file at all: a directory, a link to a file, ...
    };
    Kind kind = Kind::Absent;
    QString text;        // Holder: who; Stale: why no one; Unreplaceable: what it is
    QByteArray contents; // what a lock file of its own held
    unsigned owner = 0;  // the user whose file it is
};

LockFileState judgeLockFile(const QString &path);

// The bytes of the lock file at `path` if it is a file of its own (not a
// link); nothing otherwise.
std::optional<QByteArray> readLockFile(const QString &path);

// What this process writes into its lock file: its process id, program,
// host and start of the system, one per line.
QByteArray lockFileContents();

} // namespace kv
