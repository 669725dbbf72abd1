#pragma once

#include <QString>

namespace kv::test {

// What may stand in the data directory under a file's name without being a
// file that can be read: each waits for ever or reads without end when it
// is opened as a file (a FIFO without a writer, /dev/zero), or cannot be
// opened at all (a socket, a directory).
struct HostileFile {
    const char *name;
    const char *what; // as a refusal names it: "a FIFO"
    // Makes it at `path`; false when it could not be made.
    bool (*make)(const QString &path);
};

// The FIFO, the link to /dev/zero, the socket and the directory.
const HostileFile (&hostileFiles())[4];

} // namespace kv::test
