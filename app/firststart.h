#pragma once

#include <QString>
#include <optional>

namespace kv {

// What the first start on an account did about the data directory.
struct FirstStart {
    // The data directory (and any missing directory above it) was made now.
    bool madeDataDir = false;
    // Why the missing data directory could not be made, in words for the
    // observer; the program then ends after saying it.
    std::optional<QString> problem;
};

// On the first start the program's own data directory does not exist yet:
// it is made, with every missing directory above it, each for the user
// alone (0700, narrowed by the umask). A path that exists in any form, or
// that cannot be named, is left alone for the start-up checks to judge.
// Only the program's default directory is made this way: a directory that
// someone named and that is missing is a mistake to report, not to create.
FirstStart makeDataDirOnFirstStart(const QString &dataDir);

// The line said once on standard error when the data directory was made.
QString dataDirMadeNotice(const QString &dataDir);

} // namespace kv
