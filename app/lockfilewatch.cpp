/*
 * Checks the data directory's lock on a timer and reports its loss to another holder.
 */
#include "lockfilewatch.h"

#include "entry/messages.h"
#include "lock/datadirlock.h"

namespace kv {

namespace {

constexpr int kLockFileWatchMs = 2000;

} // namespace

LockFileWatch::LockFileWatch(std::shared_ptr<DataDirLock> lock, Messages &messages)
    : m_lock(std::move(lock)), m_messages(messages)
{
    connect(&m_timer, &QTimer::timeout, this, &LockFileWatch::look);
    m_timer.start(kLockFileWatchMs);
}

void LockFileWatch::look()
{
    // Held weakly, so this watch never delays the lock's release.
    const std::shared_ptr<DataDirLock> lock = m_lock.lock();
    // A failed restore without displacement is simply tried again at the next tick.
    if (!lock || lock->restore() || !lock->displaced())
        return;
    // Stopped before the box, whose event loop could otherwise bring a second report.
    m_timer.stop();
    m_messages.fail(QStringLiteral("%1. Kestrovane writes nothing more to it until it is started again: a change "
                                   "made from now on is not written.")
                        .arg(lock->displacement()));
}

} // namespace kv
