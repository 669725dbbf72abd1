#pragma once

#include "dayfile/fieldreader.h"

#include <QByteArray>
#include <QDateTime>
#include <QTimeZone>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace kv {

// Which file a path held and when it last changed, to tell cheaply that a
// file is the one last seen: a replaced file has another inode, a file
// written in place another size or change time.
struct FileStamp {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0; // since the epoch
    qint64 changedNs = 0;  // the status change time, which no one can set back

    friend bool operator==(const FileStamp &, const FileStamp &) = default;
};

// What the day-file rules ask of a path before they touch it.
struct FileState {
    bool exists = false;
    bool isFile = false; // a file (not a directory or a device)
    bool isDir = false;
    bool isLink = false; // a symbolic link, also one that leads nowhere
    qint64 size = 0;
    bool replaceable = true; // not marked read-only (meaningful for an existing file)
    FileStamp stamp;         // of an existing file on disk; all zero for one kept in memory

    // When the file's bytes or its inode last changed (its ctime, which no
    // user can set back), in UTC to the millisecond; nothing for a file
    // held in memory, which has no stamp.
    std::optional<QDateTime> changeTime() const
    {
        if (stamp.changedNs == 0)
            return std::nullopt;
        return QDateTime::fromMSecsSinceEpoch(stamp.changedNs / 1'000'000, QTimeZone::utc());
    }
};

// The change time of the file at `path` (a link followed), as FileState
// gives it; nothing when there is none to be had.
std::optional<QDateTime> fileChangeTime(const QString &path);

// The files of the data directory as a store reaches them: on disk, or
// through an overlay that keeps what it would write in memory and reads
// everything else from the disk. Every failure throws LogError naming the
// file and the cause, in the same words for both.
class StationFiles {
public:
    virtual ~StationFiles() = default;

    virtual FileState state(const QString &path) const = 0;

    // The whole bytes of a file; a directory or a file that cannot be
    // opened or read fails by name.
    virtual QByteArray read(const QString &path) const = 0;
    // The same bytes handed to `consume` as a source read a piece at a time,
    // so that a large file is never held whole.
    virtual void readInPieces(const QString &path, const std::function<void(const ByteSource &)> &consume) const = 0;
    // Up to `length` bytes from offset `from` (fewer at the end of the file).
    virtual QByteArray readAt(const QString &path, qint64 from, qint64 length) const = 0;

    // Makes the file with these bytes unless one of that name exists (never
    // in place of one made a moment ago, a link that leads nowhere counting
    // as one); false when one exists.
    virtual bool createIfAbsent(const QString &path, const QByteArray &bytes) const = 0;
    // Writes these bytes into the file if it is empty; false when it is not.
    virtual bool fillIfEmpty(const QString &path, const QByteArray &bytes) const = 0;
    // Replaces the file (or makes it) with these bytes, whole or not at all.
    virtual void replace(const QString &path, const QByteArray &bytes) const = 0;
    // Copies a file to a new name unless a file has that name; false then.
    virtual bool copyToNew(const QString &from, const QString &to) const = 0;
    // Removes a file; a file that is not there is no failure.
    virtual void remove(const QString &path) const = 0;
    // Puts these bytes at offset `at` of the file (made when missing; what
    // stood from there on, a line torn by a crash, is cut off) and on disk
    // before returning: a journal line comes before the change it records.
    // A failure leaves the file as it was.
    virtual void appendSynced(const QString &path, qint64 at, const QByteArray &bytes) const = 0;

    // True when nothing reaches the disk.
    virtual bool keepsWritesInMemory() const = 0;
    // Lets go of what was kept in memory for the paths `which` selects;
    // those read from the disk again. Nothing to do on disk.
    virtual void forgetKept(const std::function<bool(const QString &path)> &which) const = 0;
};

// The disk itself, through the log's file writers.
std::shared_ptr<StationFiles> diskFiles();
// An overlay over `disk` that keeps every write in memory.
std::shared_ptr<StationFiles> keptInMemoryOver(std::shared_ptr<const StationFiles> disk);

} // namespace kv
