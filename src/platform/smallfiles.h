#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace kv::platform {

// Small files made, read and removed in one go, with no sync: a file that
// names who holds something (the data directory's lock file), judged again
// by whoever finds it, so that one a power cut left empty costs nothing.
// None of them acts through a link at the path.

// Makes a new file of that name (rw-r--r--, narrowed by the umask) holding
// these bytes, only if no file nor link has the name: false when one has.
// A file that cannot be written whole is removed again. Throws SystemError
// "cannot be made" with the system's reason.
bool makeSmallFile(const QString &path, const QByteArray &bytes);

// The bytes of the file at `path` if it is a regular file of its own (not
// a link, never waiting on a pipe of that name), read until more than
// `enough` of them have come or the file ends; nothing when it cannot be
// read.
std::optional<QByteArray> readSmallFile(const QString &path, qsizetype enough);

// Removes the file (or link) of that name; one gone by now is no failure.
// Throws SystemError "cannot be removed" with the system's reason.
void removeFile(const QString &path);

} // namespace kv::platform
