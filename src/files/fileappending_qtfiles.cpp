// The journal's lines appended through Qt's files only, beside the writer of that name.

#include "files/fileappending.h"

#include "files/filewriting.h"
#include "dayfile/logerror.h"
#include "files/qtfilebytes.h"

#include <QFile>

namespace kv {

void writeAtEndSynced(const QString &path, qint64 at, const QByteArray &bytes)
{
    refuseSymbolicLink(path);
    const bool made = !QFile::exists(path);
    // Unbuffered, so that what a failed write left is cut off below and not
    // written after it when the file is closed.
    QFile file(path);
    QString why;
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        why = file.errorString();
    else if ((file.size() > at && !file.resize(at)) || !file.seek(at))
        why = file.errorString();
    else
        why = writeBytes(file, bytes);
    if (why.isEmpty())
        return;
    // No piece of the line may stay for the next one to continue, and a
    // journal that never held a line is no journal.
    if (file.isOpen())
        file.resize(at);
    file.close();
    if (made)
        QFile::remove(path);
    throw LogError::inFile(path, QStringLiteral("cannot be written: %1").arg(why));
}

} // namespace kv
