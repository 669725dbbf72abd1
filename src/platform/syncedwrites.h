#pragma once

#include "platform/readingfile.h"

#include <QByteArray>
#include <QString>

namespace kv::platform {

// Writing files so that each reaches the disk whole: every write, the
// file's sync and its directory's sync checked, a finished file given its
// name only when complete, and a file new to a directory given the owner,
// group and group write of that directory as far as this process may give
// them (never a set-user or set-group bit). Where the file system keeps no
// owners or permissions, or has no hard links, each goes on without them.
// Every failure throws SystemError naming the file, and leaves no file of
// its own behind when it fails before the file took its name.
//
// None of them checks for a symbolic link at the path first; where one
// opens a file of that name it never follows a link there.

// Replaces the file at `path` (or makes it) with these bytes, written to a
// new file beside it: the file holds the old bytes or the new ones, never
// less. A replaced file keeps its owner and its permission bits.
void replaceFile(const QString &path, const QByteArray &bytes);

// Makes the file at `path` with these bytes only if no file (nor link) has
// that name; never replaces one, even one made a moment ago. False when
// one exists. Where the file system can name a finished file without
// replacing one (a hard link, a rename that refuses to replace), the file
// is whole or absent; elsewhere it is made empty under its name and then
// written, so a power cut may leave it empty.
bool createFileIfAbsent(const QString &path, const QByteArray &bytes);

// Copies what is left to read of `source` to a new file `to`, written
// under a name of its own beside it and named `to` only when finished and
// only if no file has that name by then: false when one has. A failed read
// throws SystemError naming the source.
bool copyToNewFile(ReadingFile &source, const QString &to);

// Writes these bytes into the file at `path` if it is empty, in place, so
// that a file that took its name meanwhile is never replaced. False when it
// is not empty; throws when it is missing.
bool fillEmptyFile(const QString &path, const QByteArray &bytes);

// Puts these bytes at offset `at` of the file at `path` (made when
// missing), cutting off whatever stood from there on, and syncs the file
// before returning; the directory too when the file was made. A failed
// write cuts the file back to `at`, and a file made by the call goes again.
void writeAtEndSynced(const QString &path, qint64 at, const QByteArray &bytes);

} // namespace kv::platform
