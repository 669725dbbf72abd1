// Both writers refuse a symbolic link in the data directory in one wording:
// a day or summary file linked elsewhere (say to a file outside the
// directory) is read, but a save never writes through the link, nor
// quietly puts a plain file in its place.

#include "log/filewriting.h"

#include "log/logerror.h"

#include <QFileInfo>

namespace kv {

void refuseSymbolicLink(const QString &path)
{
    if (QFileInfo(path).isSymbolicLink()) {
        throw LogError::inFile(path, QStringLiteral("is a symbolic link, and a save never writes through a link "
                                                    "or puts a file in its place; replace the link by the file "
                                                    "it names to save there"));
    }
}

} // namespace kv
