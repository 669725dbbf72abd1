#include "lock/datadirlock.h"

#include "store/daystore.h"
#include "lock/lockfilestate.h"
#include "dayfile/logerror.h"
#include "files/writeeverybyte.h"
#include "identity/identity.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kv {

namespace {

const QString kLockFileName = QStringLiteral("kestrovane.lock");
constexpr int kRetryMs = 20;

using Kind = LockFileState::Kind;

// The cause of a failed call in the observer's words.
QString causeOf(int error)
{
    switch (error) {
    case EROFS:
        return QStringLiteral("the data directory is read-only");
    case EACCES:
    case EPERM:
        return QStringLiteral("permission denied");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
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
        if (::unlink(QFile::encodeName(m_path).constData()) != 0 && errno != ENOENT) {
            const int error = errno;
            m_problem = state.owner != ::geteuid() && (error == EPERM || error == EACCES)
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
    if (m_directory >= 0)
        return true;
    const int fd = ::open(QFile::encodeName(m_dataDir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Where the directory cannot be opened or the file system keeps no
    // such locks, the lock file alone guards it.
    if (fd < 0)
        return true;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        m_directory = fd;
        return true;
    }
    const int error = errno;
    ::close(fd);
    return error != EWOULDBLOCK;
}

void DataDirLock::releaseDirectoryLock()
{
    if (m_directory >= 0)
        ::close(m_directory);
    m_directory = -1;
}

// Made whole or not at all: a file that cannot be written whole (a full
// disk) is removed again and the cause is the problem.
bool DataDirLock::makeLockFile()
{
    const QByteArray native = QFile::encodeName(m_path);
    const QString shown = QDir::toNativeSeparators(m_path);
    m_contents = lockFileContents();
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (errno != EEXIST)
            m_problem = QStringLiteral("%1 cannot be made: %2").arg(shown, causeOf(errno));
        return false;
    }
    int error = writeEveryByte(fd, m_contents.constData(), m_contents.size());
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0) {
        ::unlink(native.constData());
        m_problem = QStringLiteral("%1 cannot be made: %2").arg(shown, causeOf(error));
        return false;
    }
    return true;
}

void DataDirLock::unlock()
{
    // A lock file that names someone else now is not this process's to remove.
    if (m_locked && readLockFile(m_path) == m_contents)
        ::unlink(QFile::encodeName(m_path).constData());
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
        if (state.kind != Kind::Absent && ::unlink(QFile::encodeName(m_path).constData()) != 0 && errno != ENOENT) {
            m_problem = QStringLiteral("%1 cannot be replaced: %2").arg(shown, causeOf(errno));
            return false;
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
