#pragma once

#include <QByteArray>
#include <QString>

namespace kv {

// The ways the log puts bytes on disk. Each one is whole or nothing: the
// bytes go to a new file beside the target, which is synced before it takes
// the target's name, and the directory is synced after. Every failure,
// including a failed sync, throws LogError naming the target file and the
// system's reason.

// Replaces the file at `path` (or makes it) with these bytes. A replaced
// file keeps its owner and mode.
void replaceFile(const QString &path, const QByteArray &bytes);

// Makes the file at `path` with these bytes only if no file of that name
// exists; never replaces one, even one made a moment ago. False when one
// exists.
bool createFileIfAbsent(const QString &path, const QByteArray &bytes);

// Copies the file at `from` to a new file `to`, if no file of that name
// exists; false when one does.
bool copyToNewFile(const QString &from, const QString &to);

// Writes these bytes into the file at `path` if it is empty, in place, so
// that a file that took its name meanwhile is never touched. False when
// it is not empty.
bool fillEmptyFile(const QString &path, const QByteArray &bytes);

} // namespace kv
