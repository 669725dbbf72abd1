#pragma once

#include "platform/systemerror.h"

#include <QString>
#include <QtGlobal>

namespace kv::platform {

// A path that leads to something other than a regular file: a FIFO, a
// socket, a directory, a device. `whatItIs()` says which ("a FIFO").
class NotARegularFile : public SystemError {
public:
    NotARegularFile(const QString &path, const QString &whatItIs);
    QString whatItIs() const { return m_whatItIs; }

private:
    QString m_whatItIs;
};

// A file opened for reading. Opening never waits (a FIFO with no writer, a
// device), and only a regular file is read: anything else is refused with
// NotARegularFile, so that no reader can hang on it, nor read without end
// from a device. A link is read through to what it names, which must be a
// regular file too.
class ReadingFile {
public:
    // Throws NotARegularFile, or SystemError "cannot be opened".
    explicit ReadingFile(const QString &path);
    ~ReadingFile();
    ReadingFile(const ReadingFile &) = delete;
    ReadingFile &operator=(const ReadingFile &) = delete;

    // Up to `capacity` bytes, 0 at the end of the file. Throws SystemError
    // "cannot be read".
    qsizetype read(char *buffer, qsizetype capacity);
    // Goes on reading at byte `offset` of the file. Throws SystemError
    // "cannot be read".
    void seek(qint64 offset);
    // The file's size when it was opened.
    qint64 size() const { return m_size; }
    QString path() const { return m_path; }

private:
    QString m_path;
    int m_handle = -1;
    qint64 m_size = 0;
};

} // namespace kv::platform
