#pragma once

#include "log/datadirlock.h"
#include "log/daystore.h"

#include <QString>
#include <memory>

namespace kv::report {

// The store the tool works on. It writes to the data directory only while
// it holds the directory's lock, for the whole run; read-only, or while
// another program holds the lock, every write stays in memory, so the
// lists are the same and no byte on disk changes.
struct StationAccess {
    std::unique_ptr<DataDirLock> lock; // held while the store writes to disk
    DayStore store;
    QString notice; // why nothing is written although that was not asked for
};

StationAccess openStation(const QString &dataDir, bool readOnly);

} // namespace kv::report
