#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace kv::platform {

// Which file a path leads to, whatever the path: two paths name the same
// file (a hard link, a file bound over another path, a linked folder) when
// their identities are equal.
struct FileIdentity {
    quint64 device = 0;
    quint64 file = 0;
    friend bool operator==(const FileIdentity &, const FileIdentity &) = default;
};

// The identity of the file or directory at `path`, following links;
// nothing when the system cannot look at it.
std::optional<FileIdentity> identityOf(const QString &path);
// The identity of what standard output writes to; nothing when it is closed.
std::optional<FileIdentity> identityOfStandardOutput();

// True when some file, directory or link (also one that leads nowhere)
// has this name.
bool nameTaken(const QString &path);

// True when the path leads to nothing: no file has the name, or it is a
// link to nothing. A path the system cannot look at (one too long, one
// through a directory this user may not search) does not count.
bool leadsNowhere(const QString &path);

// A moment as the system keeps it for a file: whole seconds of the wall
// clock and the nanoseconds after them.
struct FileTime {
    qint64 seconds = 0;
    qint64 nanoseconds = 0;
    // To the fraction of a second, as the wall clock of a process start is told.
    double inSeconds() const { return static_cast<double>(seconds) + static_cast<double>(nanoseconds) / 1e9; }
};

// What a name holds, a link not followed.
struct NameEntry {
    enum class Kind { RegularFile, Directory, SymbolicLink, Other };
    Kind kind = Kind::Other;
    unsigned owner = 0; // the user whose file it is
    FileTime modified;  // when its bytes last changed
};
// Nothing when no file (nor link) has the name. Throws SystemError
// "cannot be looked at" with the system's reason when it cannot look.
std::optional<NameEntry> entryOfName(const QString &path);

// True when the system refuses to look at this path because it is longer
// than the system allows: such a path is not one that is missing.
bool pathTooLong(const QString &path);

// What the system tells of a path in one look, in as few calls as the
// answer needs (a missing path costs one): a link is followed, and whether
// the name itself is a link is said too.
struct PathFacts {
    bool exists = false; // also false for a link that leads nowhere
    bool isLink = false;
    bool isFile = false; // a regular file
    bool isDir = false;
    qint64 size = 0;
    bool writable = false; // this user may write it, and its owner-write bit is set
    FileIdentity identity;
    qint64 modifiedNs = 0; // since the epoch
    qint64 changedNs = 0;  // the status change time, which no one can set back
};
PathFacts factsOf(const QString &path);

// Makes the directory at `path` for this user alone (rwx------, narrowed
// by the umask); a name taken by now is no failure. Throws SystemError
// "cannot be made" with the system's reason.
void makeDirectoryForTheUserAlone(const QString &path);

} // namespace kv::platform
