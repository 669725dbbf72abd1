/*
 * Checks the data directory, takes its lock and ties the store's saves to it, or reports the
 * reason and returns null. The order matters: leftovers are cleared and the store is guarded only
 * once the lock is held.
 */
#include "startup.h"

#include "entry/messages.h"
#include "lock/leftovertemporaries.h"
#include "store/daystore.h"

#include <QDir>

#include <cstdio>

namespace kv {

std::shared_ptr<DataDirLock> claimDataDir(DayStore &store, Messages &messages, int waitMs)
{
    if (const std::optional<QString> problem = store.dataDirProblem()) {
        messages.fail(*problem);
        return nullptr;
    }
    auto lock = std::make_shared<DataDirLock>(store.dataDir());
    if (lock->tryLock(waitMs)) {
        // Leftover temporary files are removed only under the lock, when no other holder can be in
        // the middle of a save.
        for (const QString &line : {lock->takenOver(), removeLeftoverTemporaryFiles(*lock)}) {
            if (!line.isEmpty())
                std::fputs(QStringLiteral("kestrovane: %1\n").arg(line).toUtf8().constData(), stderr);
        }
        guardSavesWith(store, lock);
        return lock;
    }
    const QString shown = QDir::toNativeSeparators(store.dataDir());
    // A problem means that locking itself failed; an empty one means that another holder outlasted
    // the wait.
    if (!lock->problem().isEmpty()) {
        messages.fail(
            QStringLiteral("The data directory %1 cannot be locked for this program: %2.").arg(shown, lock->problem()));
    } else {
        // One program at a time writes the day files: a second one would
        // save its own view of a day over the records of the first.
        const QString holder = lock->holder();
        // The holder may be unknown, and the message then says "another program".
        messages.fail(QStringLiteral("The data directory %1 is in use by %2.\n"
                                     "Only one Kestrovane can keep the log at a time: close the other one "
                                     "and start Kestrovane again.")
                          .arg(shown, holder.isEmpty() ? QStringLiteral("another program") : holder));
    }
    return nullptr;
}

} // namespace kv
