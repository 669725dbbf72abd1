/*
 * Decides whether a run writes to disk or stays in memory, and returns the store together with the
 * lock that covers it. A read-only request is settled first, without touching the lock; a lock
 * that cannot be had yields an in-memory store and a notice giving the reason.
 */
#include "stationaccess.h"

#include <QDir>

namespace kv::report {

namespace {

StationAccess inMemory(const QString &dataDir, const QString &why)
{
    return {nullptr, DayStore(dataDir, DiskWrites::KeptInMemory),
            QStringLiteral("%1; everything was derived in memory and no file of it was written").arg(why)};
}

} // namespace

StationAccess openStation(const QString &dataDir, bool readOnly)
{
    if (readOnly)
        return {nullptr, DayStore(dataDir, DiskWrites::KeptInMemory), QString()};
    // A missing data directory is reported by the first load, as always.
    if (DayStore(dataDir).dataDirProblem())
        return {nullptr, DayStore(dataDir), QString()};

    auto lock = std::make_shared<DataDirLock>(dataDir);
    const QString shown = QDir::toNativeSeparators(dataDir);
    if (lock->tryLock()) {
        DayStore store(dataDir);
        guardSavesWith(store, lock);
        // Taken before the return: its initializers run left to right, and the first one moves
        // `lock` away, leaving it null.
        const QString notice = lock->takenOver();
        return {std::move(lock), store, notice};
    }
    // An empty problem here means the lock is held elsewhere, which gets its own wording below.
    if (!lock->problem().isEmpty()) {
        return inMemory(dataDir,
                        QStringLiteral("the data directory %1 cannot be locked: %2").arg(shown, lock->problem()));
    }
    const QString holder = lock->holder();
    return inMemory(dataDir, QStringLiteral("the data directory %1 is in use by %2")
                                 .arg(shown, holder.isEmpty() ? QStringLiteral("another program") : holder));
}

} // namespace kv::report
