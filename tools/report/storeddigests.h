#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <map>

namespace kv::report {

// The digests an archive kept of the journals: a saved text output of the
// "digest" view, one "yyyy-mm-dd HEX" or "yyyy-mm-dd -" per date (lines
// starting with "#" are passed over). A date kept without a journal ("-")
// maps to an empty digest.
using StoredDigests = std::map<QDate, QByteArray>;

// Reads such a file; throws LogError naming the file, and the line of a
// line that is not of that form.
StoredDigests readStoredDigests(const QString &path);

} // namespace kv::report
