#pragma once

#include "platform/readingfile.h"

#include <QString>

namespace kv {

// A file of the data directory opened for reading through the platform's
// reader: opening never waits, and only a regular file is read. Its
// failures are the log's, naming the file and what it is.
class ReadingFile {
public:
    // Throws LogError "<path>: cannot be opened: <reason>" or
    // "<path>: is a FIFO, not a journal" (the kind of file by its name).
    explicit ReadingFile(const QString &path);

    // Up to `capacity` bytes, 0 at the end of the file. Throws LogError
    // "<path>: cannot be read: <reason>".
    qsizetype read(char *buffer, qsizetype capacity);
    // Goes on reading at byte `offset`. Throws LogError "<path>: cannot be
    // read: <reason>".
    void seek(qint64 offset);
    // The file's size when it was opened.
    qint64 size() const { return m_file.size(); }
    // The platform's file, for the writers that copy it.
    platform::ReadingFile &platformFile() { return m_file; }

private:
    platform::ReadingFile m_file;
};

// What a file of the data directory is by its name, as a refusal says it:
// "journal" (yyyymmdd.history), "summary file" (yyyymmdd.txt), else
// "day file" (a day file and the copies kept of it).
QString stationFileKind(const QString &path);

} // namespace kv
