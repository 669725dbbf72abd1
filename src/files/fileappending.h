#pragma once

#include <QByteArray>
#include <QString>

namespace kv {

// Puts these bytes at offset `at` of the file at `path` (made when
// missing), cutting off whatever stood from there on (a line torn by a
// crash), and syncs the file before returning; the directory too when the
// file was made. A failed write cuts the file back to `at` so that no
// piece of the bytes stays. Throws LogError naming the file and the cause.
void writeAtEndSynced(const QString &path, qint64 at, const QByteArray &bytes);

} // namespace kv
