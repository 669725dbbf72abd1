// The journal's writing where there are no POSIX calls: through Qt's files.

#include "log/fileappending.h"

#include "log/logerror.h"

#include <QFile>

namespace kv {

void writeAtEndSynced(const QString &path, qint64 at, const QByteArray &bytes)
{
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
