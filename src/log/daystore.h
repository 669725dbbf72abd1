#pragma once

#include "log/coderow.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

// Whether a store may change the data directory. A store that keeps its
// writes in memory (for a reader while another program holds the data
// directory) goes through every step of a load exactly as one that writes,
// but what it would write stays in memory, where its later reads find it.
enum class DiskWrites { Allowed, KeptInMemory };

// The data directory of the station and the day files in it. The directory
// must exist; it is never created here. Copies of a store share the writes
// it keeps in memory.
class DayStore {
public:
    explicit DayStore(QString dataDir, DiskWrites writes = DiskWrites::Allowed);

    QString dataDir() const { return m_dataDir; }
    bool keepsWritesInMemory() const { return m_kept != nullptr; }

    // Full path of a date's file: yyyymmdd.dat in the data directory.
    // Throws LogError for a date whose year is not one of 1..9999, which
    // has no four-digit name.
    QString dayFilePath(const QDate &date) const;

    // Makes sure the date's file exists and is not empty: a missing or empty
    // file gets the single line "0". An existing file is left alone.
    void ensureDayFile(const QDate &date) const;

    QByteArray readDayFile(const QDate &date) const;

    // Replaces the date's file with these records, atomically: the old file
    // stays whole until the new one is completely on disk.
    void writeDayFile(const QDate &date, const std::vector<CodeRow> &records) const;

    // Replaces a file beside the day files (the summary file) with these
    // bytes, atomically, or keeps them in memory.
    void writeFile(const QString &path, const QByteArray &bytes) const;

    // Replaces any file atomically with these bytes, on disk.
    static void writeFileAtomically(const QString &path, const QByteArray &bytes);

    // The program's data directory on this platform.
    static QString defaultDataDir();

private:
    struct KeptWrites;

    void requireDataDir() const;
    std::optional<QByteArray> keptBytes(const QString &path) const;

    QString m_dataDir;
    std::shared_ptr<KeptWrites> m_kept; // null when writes go to disk
};

} // namespace kv
