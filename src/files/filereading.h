#pragma once

#include <QString>

namespace kv {

// A file of the data directory opened for reading. Opening never waits (a
// FIFO with no writer, a device), and only a regular file is read: anything
// else is refused by name and by what it is, so that no load, history or
// verification can hang on it, nor read without end from a device. A link
// is read through to what it names, which must be a regular file too.
class ReadingFile {
public:
    // Throws LogError "<path>: cannot be opened: <reason>" or
    // "<path>: is a FIFO, not a journal" (the kind of file by its name).
    explicit ReadingFile(const QString &path);
    ~ReadingFile();
    ReadingFile(const ReadingFile &) = delete;
    ReadingFile &operator=(const ReadingFile &) = delete;

    // Up to `capacity` bytes, 0 at the end of the file. Throws LogError
    // "<path>: cannot be read: <reason>".
    qsizetype read(char *buffer, qsizetype capacity);
    // The file's size when it was opened.
    qint64 size() const { return m_size; }

private:
    QString m_path;
    int m_fd = -1;
    qint64 m_size = 0;
};

// What a file of the data directory is by its name, as a refusal says it:
// "journal" (yyyymmdd.history), "summary file" (yyyymmdd.txt), else
// "day file" (a day file and the copies kept of it).
QString stationFileKind(const QString &path);

} // namespace kv
