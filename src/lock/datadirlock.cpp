#include "lock/datadirlock.h"

#include "store/daystore.h"
#include "lock/lockfilestate.h"
#include "dayfile/logerror.h"
#include "identity/identity.h"
#include "platform/account.h"
#include "platform/smallfiles.h"
#include "platform/systemerror.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

namespace kv {

namespace {

const QString kLockFileName = QStringLiteral("kestrovane.lock");
constexpr int kRetryMs = 20;

using Kind = LockFileState::Kind;
using platform::SystemError;

// The cause of a failed call in the observer's words.
QString causeOf(const SystemError &error)
{
    switch (error.cause()) {
    case SystemError::Cause::ReadOnly:
        return QStringLiteral("the data directory is read-only");
    case SystemError::Cause::NotPermitted:
        return QStringLiteral("permission denied");
    case SystemError::Cause::Missing:
    case SystemError::Cause::Other:
        break;
    }
    return error.reason();
}

} // namespace

DataDirLock::DataDirLock(const QString &dataDir) : m_dataDir(dataDir), m_path(QDir(dataDir).filePath(kLockFileName))
{
}

DataDirLock::~DataDirLock()
{
    unlock();
}

bool DataDirLock::tryLock(int timeoutMs)
{
    if (m_locked)
        return true;
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        const Attempt outcome = attempt();
        if (outcome != Attempt::Held)
            return outcome == Attempt::Locked;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(kRetryMs);
    }
}

DataDirLock::Attempt DataDirLock::attempt()
{
    m_problem.clear();
    m_takenOver.clear();
    if (!takeDirectoryLock())
        return Attempt::Held;
    const LockFileState state = judgeLockFile(m_path);
    const QString shown = QDir::toNativeSeparators(m_path);
    switch (state.kind) {
    case Kind::Holder:
        releaseDirectoryLock();
        return Attempt::Held;
    case Kind::Unreplaceable:
        m_problem = QStringLiteral("%1 %2").arg(shown, state.text);
        releaseDirectoryLock();
        return Attempt::Failed;
    case Kind::Stale:
        try {
            platform::removeFile(m_path);
        } catch (const SystemError &error) {
            m_problem = state.owner != platform::thisUserId() && error.cause() == SystemError::Cause::NotPermitted
                            ? QStringLiteral(
                                  "%1 cannot be replaced: it belongs to user %2, and this user may "
                                  "not remove it")
                                  .arg(shown, accountName(state.owner))
                            : QStringLiteral("%1 cannot be replaced: %2").arg(shown, causeOf(error));
            releaseDirectoryLock();
            return Attempt::Failed;
        }
        m_takenOver = QStringLiteral("the lock file %1 named no live holder (%2) and was taken over")
                          .arg(shown, state.text);
        break;
    case Kind::Absent:
        break;
    }
    if (makeLockFile()) {
        m_locked = true;
        return Attempt::Locked;
    }
    m_takenOver.clear();
    releaseDirectoryLock();
    // No problem: another program made it a moment ago.
    return m_problem.isEmpty() ? Attempt::Held : Attempt::Failed;
}

bool DataDirLock::takeDirectoryLock()
{
    // Where the directory cannot be opened or the file system keeps no
    // such locks, the lock file alone guards it.
    return m_directoryLock.take(m_dataDir) != platform::DirectoryLock::Outcome::HeldElsewhere;
}

void DataDirLock::releaseDirectoryLock()
{
    m_directoryLock.release();
}

// Made whole or not at all: a file that cannot be written whole (a full
// disk) is removed again and the cause is the problem.
bool DataDirLock::makeLockFile()
{
    m_contents = lockFileContents();
    try {
        // False, with no problem, when a file of that name stands there.
        return platform::makeSmallFile(m_path, m_contents);
    } catch (const SystemError &error) {
        m_problem = QStringLiteral("%1 cannot be made: %2").arg(QDir::toNativeSeparators(m_path), causeOf(error));
        return false;
    }
}

void DataDirLock::unlock()
{
    // A lock file that names someone else now is not this process's to remove.
    if (m_locked && readLockFile(m_path) == m_contents) {
        try {
            platform::removeFile(m_path);
        } catch (const SystemError &) {
            // Left behind, it names this process, which has ended by the next start.
        }
    }
    m_locked = false;
    releaseDirectoryLock();
}

QString DataDirLock::holder() const
{
    const LockFileState state = judgeLockFile(m_path);
    return state.kind == Kind::Holder ? state.text : QString();
}

bool DataDirLock::restore()
{
    if (!m_locked)
        return false;
    m_problem.clear();
    for (int attempt = 0; attempt < 2 && m_displacedBy.isEmpty(); ++attempt) {
        if (readLockFile(m_path) == m_contents)
            return true;
        const LockFileState state = judgeLockFile(m_path);
        const QString shown = QDir::toNativeSeparators(m_path);
        if (state.kind == Kind::Unreplaceable) {
            m_problem = QStringLiteral("%1 %2").arg(shown, state.text);
            return false;
        }
        // Another live holder: through a second mount of the same directory
        // the system's lock is not seen, and that program writes there now.
        // Its records are never overwritten: this one writes nothing more.
        if (state.kind == Kind::Holder) {
            m_displacedBy = state.text;
            break;
        }
        // The system's lock is held: whatever stands there is no live
        // program's, be it a backup's older copy or another's leftover.
        if (state.kind != Kind::Absent) {
            try {
                platform::removeFile(m_path);
            } catch (const SystemError &error) {
                m_problem = QStringLiteral("%1 cannot be replaced: %2").arg(shown, causeOf(error));
                return false;
            }
        }
        if (makeLockFile())
            return true;
        if (!m_problem.isEmpty())
            return false;
    }
    if (displaced()) {
        // As a problem it follows other words.
        m_problem = displacement();
        m_problem[0] = m_problem.at(0).toLower();
        return false;
    }
    m_problem = QStringLiteral("%1 keeps being made by another process").arg(QDir::toNativeSeparators(m_path));
    return false;
}

QString DataDirLock::displacement() const
{
    if (m_displacedBy.isEmpty())
        return {};
    return QStringLiteral("Another program now writes to the data directory %1: %2")
        .arg(QDir::toNativeSeparators(m_dataDir), m_displacedBy);
}

void DataDirLock::requireForSave()
{
    if (restore())
        return;
    if (displaced()) {
        throw LogError(QStringLiteral("%1. This change was not written; nothing more is written there until this "
                                      "program is started again.")
                           .arg(displacement()));
    }
    throw LogError(QStringLiteral("Nothing is saved without the lock of the data directory: %1.")
                       .arg(m_locked ? m_problem : QStringLiteral("it is not held")));
}

void guardSavesWith(DayStore &store, const std::weak_ptr<DataDirLock> &lock)
{
    store.setBeforeDiskSave([lock] {
        const std::shared_ptr<DataDirLock> held = lock.lock();
        if (!held)
            throw LogError(QStringLiteral("Nothing is saved without the lock of the data directory: it is not held."));
        held->requireForSave();
    });
}

} // namespace kv
