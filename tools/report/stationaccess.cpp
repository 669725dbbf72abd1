#include "stationaccess.h"

#include <QDir>

namespace kv::report {

namespace {

// A holder that lets go between the failed attempt and the question who
// holds the lock leaves no one to name: then the lock is tried once more.
constexpr int kLockAttempts = 2;

} // namespace

StationAccess openStation(const QString &dataDir, bool readOnly)
{
    if (readOnly)
        return {nullptr, DayStore(dataDir, DiskWrites::KeptInMemory), QString()};
    // A missing data directory is reported by the first load, as always.
    if (DayStore(dataDir).dataDirProblem())
        return {nullptr, DayStore(dataDir), QString()};

    auto lock = std::make_unique<DataDirLock>(dataDir);
    for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
        if (lock->tryLock())
            return {std::move(lock), DayStore(dataDir), QString()};
        const QString holder = lock->holder();
        if (!holder.isEmpty()) {
            return {nullptr, DayStore(dataDir, DiskWrites::KeptInMemory),
                    QStringLiteral("the data directory %1 is in use by %2; everything was derived in memory "
                                   "and no file of it was written")
                        .arg(QDir::toNativeSeparators(dataDir), holder)};
        }
        if (!lock->problem().isEmpty())
            break;
    }
    // No lock can be made there (read-only media): the tool goes on as it
    // always did, and a write it needs fails with its own message.
    return {nullptr, DayStore(dataDir), QString()};
}

} // namespace kv::report
