#pragma once

#include <QString>

namespace kv {

class DataDirLock;

// A save cut short by a kill or a power cut can leave its new file under a
// temporary name beside the day or summary file (20261222.dat.AbCdEf). The
// next start that holds the data directory's lock removes those older than
// its own start: no program writes them any more. Returns the line that
// says which were removed, or nothing when none was; nothing either where
// the directory itself is not locked (the lock file alone may guard a file
// system without such locks, and another program may be saving there).
QString removeLeftoverTemporaryFiles(const DataDirLock &lock);

} // namespace kv
