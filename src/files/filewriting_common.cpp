// What both writers do in one wording.

#include "files/filewriting.h"

#include "dayfile/logerror.h"

#include <QFileInfo>

namespace kv {

// A day or summary file linked elsewhere (say to a file outside the data
// directory) is read, but a save never writes through the link, nor quietly
// puts a plain file in its place.
void refuseSymbolicLink(const QString &path)
{
    if (QFileInfo(path).isSymbolicLink()) {
        throw LogError::inFile(path, QStringLiteral("is a symbolic link, and a save never writes through a link "
                                                    "or puts a file in its place; replace the link by the file "
                                                    "it names to save there"));
    }
}

} // namespace kv
