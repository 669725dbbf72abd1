#pragma once

#include "files/stationfiles.h"
#include "journal/appliedentries.h"
#include "journal/journalreader.h"
#include "journal/journalreplay.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace kv {

// A day's journal and day file as a reader finds them, through the station's
// files. Nothing here writes, creates or locks a file: reading the history
// leaves the data directory as it is.

// SHA-256 hex of a file's bytes, read a piece at a time; nothing when there
// is no such file. Throws LogError when it cannot be read.
std::optional<QByteArray> fileSha256Hex(const StationFiles &files, const QString &path);

// The day file's hash and, taken after it, its change time.
DayFileFound dayFileFound(const StationFiles &files, const QString &dayFilePath);

// Reads the journal of a day file with `read`; false when the day has no
// journal. Throws LogError when the journal cannot be opened or read.
bool readJournalOf(const StationFiles &files, const QString &dayFilePath,
                   const std::function<void(JournalReader &)> &read);

// The day file checked against its journal; nothing when it holds (also
// when the day has no journal).
std::optional<JournalFault> verifyDayFile(const StationFiles &files, const QString &dayFilePath,
                                          const std::optional<QDateTime> &asOf = std::nullopt);

// The day file as it stood at an instant; as it stands without a journal.
DayAsOf dayFileAsOf(const StationFiles &files, const QString &dayFilePath, const QDateTime &instant);

} // namespace kv
