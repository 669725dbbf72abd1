#pragma once

#include "log/coderow.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <vector>

namespace kv {

// The data directory of the station and the day files in it. The directory
// must exist; it is never created here.
class DayStore {
public:
    explicit DayStore(QString dataDir);

    QString dataDir() const { return m_dataDir; }

    // Full path of a date's file: yyyymmdd.dat in the data directory.
    QString dayFilePath(const QDate &date) const;

    // Makes sure the date's file exists and is not empty: a missing or empty
    // file gets the single line "0". An existing file is left alone.
    void ensureDayFile(const QDate &date) const;

    QByteArray readDayFile(const QDate &date) const;

    // Replaces the date's file with these records, atomically: the old file
    // stays whole until the new one is completely on disk.
    void writeDayFile(const QDate &date, const std::vector<CodeRow> &records) const;

    // Replaces any file beside the day files atomically with these bytes.
    static void writeFileAtomically(const QString &path, const QByteArray &bytes);

    // The program's data directory on this platform.
    static QString defaultDataDir();

private:
    void requireDataDir() const;

    QString m_dataDir;
};

} // namespace kv
