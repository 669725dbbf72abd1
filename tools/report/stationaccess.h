#pragma once

#include "lock/datadirlock.h"
#include "store/daystore.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace kv::report {

// The store the tool works on. It writes to the data directory only while
// the directory's lock names the tool, for the whole run (after taking over
// a lock that named no live holder); read-only, while another program holds
// the lock, or where no lock can be made, every write stays in memory, so
// the lists are the same and no byte on disk changes.
struct StationAccess {
    std::shared_ptr<DataDirLock> lock; // held while the store writes to disk
    DayStore store;
    // A lock taken over and temporary files removed, or why nothing is
    // written although that was not asked for: one line each.
    QStringList notices;
};

StationAccess openStation(const QString &dataDir, bool readOnly);

} // namespace kv::report
