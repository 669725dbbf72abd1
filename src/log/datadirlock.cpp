#include "log/datadirlock.h"

#include <QDir>

namespace kv {

namespace {

const QString kLockFileName = QStringLiteral("kestrovane.lock");

} // namespace

DataDirLock::DataDirLock(const QString &dataDir)
    : m_path(QDir(dataDir).filePath(kLockFileName)), m_lock(m_path)
{
    // Only a dead holder (or one from before a reboot) makes a lock stale;
    // a program left open for days keeps its lock.
    m_lock.setStaleLockTime(0);
}

bool DataDirLock::tryLock(int timeoutMs)
{
    m_problem.clear();
    if (m_lock.isLocked())
        return true;
    if (m_lock.tryLock(timeoutMs))
        return true;
    switch (m_lock.error()) {
    case QLockFile::LockFailedError:
        break;
    case QLockFile::PermissionError:
        m_problem = QStringLiteral("%1 cannot be made: permission denied").arg(QDir::toNativeSeparators(m_path));
        break;
    default:
        m_problem = QStringLiteral("%1 cannot be made").arg(QDir::toNativeSeparators(m_path));
        break;
    }
    return false;
}

QString DataDirLock::holder() const
{
    qint64 pid = 0;
    QString host;
    QString application;
    if (!m_lock.getLockInfo(&pid, &host, &application))
        return {};
    QString text = QStringLiteral("process %1").arg(pid);
    if (!application.isEmpty())
        text += QStringLiteral(" (%1)").arg(application);
    if (!host.isEmpty())
        text += QStringLiteral(" on host %1").arg(host);
    return text;
}

} // namespace kv
