#pragma once

#include <QByteArray>
#include <QString>

namespace kv {

// The ways the log puts bytes into the data directory. Two writers keep
// the same contract: filewriting_platform.cpp through the platform's synced
// writes (platform/syncedwrites.h), and filewriting_qtfiles.cpp through Qt's
// files only (CMake option KESTROVANE_QT_FILES_WRITER).
//
// Every function:
// - never writes through a symbolic link at `path` (or `to`) and never puts
//   a file in its place: it throws LogError naming the link
//   (refuseSymbolicLink), or, where it makes a file only if the name is
//   free, counts the link as a file of that name;
// - throws LogError naming the file and the system's reason for every
//   failure, and leaves no file of its own behind when it fails before
//   the file took its name;
// - syncs what it wrote, the file and its directory, where the writer can
//   (the platform's writer; Qt's files have no sync), and then a failed sync
//   fails the call;
// - gives a file it makes the group write of the data directory where the
//   directory has it (and, where the writer can set owners, the owner and
//   group of the directory as far as this process may give them), never a
//   set-user or set-group bit; where the file system keeps no owners or
//   permissions, it goes on without them.

// Replaces the file at `path` (or makes it) with these bytes. They go to a
// new file beside it, which is finished before it takes the name: the file
// holds the old bytes or the new ones, never less. A replaced file keeps
// its owner (where the writer can set owners) and its permission bits.
void replaceFile(const QString &path, const QByteArray &bytes);

// Makes the file at `path` with these bytes only if no file of that name
// exists; never replaces one, even one made a moment ago. False when one
// exists. Where the file system can give a finished file a name without
// replacing one (a hard link, or a rename that refuses to replace), the
// file is whole or absent; elsewhere it is made empty under its name and
// then written, so a power cut may leave it empty.
bool createFileIfAbsent(const QString &path, const QByteArray &bytes);

// Copies the file at `from` to a new file `to`, if no file of that name
// exists; false when one does. The copy is written under a name of its own
// beside `to` and takes that name only when finished, so it is whole or
// absent on every file system.
bool copyToNewFile(const QString &from, const QString &to);

// Writes these bytes into the file at `path` if it is empty, in place, so
// that a file that took its name meanwhile is never replaced. False when
// it is not empty; throws when it is missing. A power cut may leave the
// file empty still, which is what it was before.
bool fillEmptyFile(const QString &path, const QByteArray &bytes);

// Throws LogError when `path` is a symbolic link (dangling or not).
void refuseSymbolicLink(const QString &path);

} // namespace kv
