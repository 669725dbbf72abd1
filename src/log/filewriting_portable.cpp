// The file writing of the log where there are no POSIX calls (Windows):
// through Qt's files, each write checked. A replaced file is whole or
// untouched (QSaveFile); a missing file is made only if its name is free.

#include "log/filewriting.h"

#include "log/logerror.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace kv {

namespace {

[[noreturn]] void fail(const QString &path, const QFileDevice &file)
{
    throw LogError::inFile(path, QStringLiteral("cannot be written: %1").arg(file.errorString()));
}

void writeWhole(const QString &path, QFileDevice &file, const QByteArray &bytes)
{
    // A full disk may show as a short count at the write or, since the file may hold bytes back in
    // a buffer, only at the flush, so both are checked.
    if (file.write(bytes) != bytes.size() || !file.flush())
        fail(path, file);
}

} // namespace

void replaceFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail(path, file);
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        // The reason is copied before cancelWriting, which puts its own error text in place of the
        // write's.
        const QString why = file.errorString();
        file.cancelWriting();
        throw LogError::inFile(path, QStringLiteral("cannot be written: %1").arg(why));
    }
    if (!file.commit())
        fail(path, file);
}

bool createFileIfAbsent(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // NewOnly tests for the name and makes the file in one step, so a file made a moment earlier
    // is not overwritten. The name is looked up only after a failure, to tell a taken name (false)
    // from, say, a missing directory (throws).
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        if (QFileInfo::exists(path))
            return false;
        fail(path, file);
    }
    writeWhole(path, file, bytes);
    file.close();
    return true;
}

bool copyToNewFile(const QString &from, const QString &to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        throw LogError::inFile(from, QStringLiteral("cannot be opened: %1").arg(source.errorString()));
    QFile copy(to);
    if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        if (QFileInfo::exists(to))
            return false;
        fail(to, copy);
    }
    while (!source.atEnd()) {
        const QByteArray piece = source.read(64 * 1024);
        // read() returns an empty array on an error as well as at the end, so only error() tells a
        // broken source from a finished one.
        if (source.error() != QFileDevice::NoError)
            throw LogError::inFile(from, QStringLiteral("cannot be read: %1").arg(source.errorString()));
        writeWhole(to, copy, piece);
    }
    copy.close();
    return true;
}

bool fillEmptyFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // ReadWrite keeps the content, where WriteOnly alone would empty the file before its size is
    // asked. ExistingOnly makes a missing file an error.
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        fail(path, file);
    if (file.size() > 0)
        return false;
    writeWhole(path, file, bytes);
    file.close();
    return true;
}

} // namespace kv
