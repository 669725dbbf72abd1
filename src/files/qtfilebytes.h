#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

namespace kv {

// Writes every one of these bytes to the file through Qt, going on after a
// write that took only part of them (a nearly full disk), and flushes it.
// The system's reason when it could not; nothing when all went in.
QString writeBytes(QFileDevice &file, const QByteArray &bytes);

} // namespace kv
