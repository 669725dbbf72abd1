/*
 * Decides whether a run may write to the data directory and returns a store set up accordingly. A
 * read-only request, or a directory with a problem, returns before any lock is tried. Otherwise
 * the attempt to take the lock chooses between a store that saves under it and one that keeps its
 * writes in memory, with a notice saying why.
 */
#include "stationaccess.h"

#include "lock/leftovertemporaries.h"

#include <QDir>

namespace kv::report {

namespace {

StationAccess inMemory(const QString &dataDir, const QString &why)
{
    return {nullptr,
            DayStore(dataDir, DiskWrites::KeptInMemory),
            {QStringLiteral("%1; everything was derived in memory and no file of it was written").arg(why)}};
}

} // namespace

StationAccess openStation(const QString &dataDir, bool readOnly)
{
    if (readOnly)
        return {nullptr, DayStore(dataDir, DiskWrites::KeptInMemory), {}};
    // A missing data directory is reported by the first load, as always.
    if (DayStore(dataDir).dataDirProblem())
        return {nullptr, DayStore(dataDir), {}};

    auto lock = std::make_shared<DataDirLock>(dataDir);
    const QString shown = QDir::toNativeSeparators(dataDir);
    if (lock->tryLock()) {
        DayStore store(dataDir);
        // Must come before the return below, which moves the lock out and leaves this pointer
        // null.
        guardSavesWith(store, lock);
        QStringList notices;
        for (const QString &line : {lock->takenOver(), removeLeftoverTemporaryFiles(*lock)}) {
            if (!line.isEmpty())
                notices << line;
        }
        return {std::move(lock), store, notices};
    }
    // An empty problem means the lock itself works but is held elsewhere, which the last return
    // reports instead.
    if (!lock->problem().isEmpty()) {
        return inMemory(dataDir,
                        QStringLiteral("the data directory %1 cannot be locked: %2").arg(shown, lock->problem()));
    }
    const QString holder = lock->holder();
    return inMemory(dataDir, QStringLiteral("the data directory %1 is in use by %2")
                                 .arg(shown, holder.isEmpty() ? QStringLiteral("another program") : holder));
}

} // namespace kv::report
