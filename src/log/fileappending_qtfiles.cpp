// The journal's lines appended through Qt's files only, beside the writer of that name.

#include "log/fileappending.h"

#include "log/filewriting.h"
#include "log/logerror.h"

#include <QFile>

namespace kv {

void writeAtEndSynced(const QString &path, qint64 at, const QByteArray &bytes)
{
    refuseSymbolicLink(path);
    QFile file(path);
    const bool ok = file.open(QIODevice::ReadWrite) && (file.size() <= at || file.resize(at)) && file.seek(at) &&
                    file.write(bytes) == bytes.size() && file.flush();
    if (!ok) {
        const QString why = file.errorString();
        if (file.isOpen())
            file.resize(at);
        throw LogError::inFile(path, QStringLiteral("cannot be written: %1").arg(why));
    }
}

} // namespace kv
