/*
 * Makes a 16 MB image file, formats it as exFAT, attaches it to a loop device and mounts it for
 * the object's lifetime. The constructor checks the needs first and stops at the first step that
 * fails, leaving the reason in m_why. run() starts each outside program and writes that reason on
 * failure. m_device and m_mounted record how far the set-up got, and the destructor undoes just
 * that much.
 */
#include "exfatmount.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <unistd.h>

namespace kv::test {

namespace {

QString findTool(const QString &name)
{
    QString found = QStandardPaths::findExecutable(name);
    if (found.isEmpty())
        found = QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    return found;
}

} // namespace

ExfatMount::ExfatMount()
{
    if (::geteuid() != 0) {
        m_why = QStringLiteral("only root may mount a file system here");
        return;
    }
    if (!QFileInfo::exists(QStringLiteral("/dev/fuse"))) {
        m_why = QStringLiteral("there is no /dev/fuse");
        return;
    }
    for (const char *tool : {"mkfs.exfat", "mount.exfat-fuse", "losetup", "umount"}) {
        if (findTool(QString::fromLatin1(tool)).isEmpty()) {
            m_why = QStringLiteral("%1 is not installed (packages exfatprogs, exfat-fuse)")
                        .arg(QString::fromLatin1(tool));
            return;
        }
    }
    const QString image = m_dir.filePath(QStringLiteral("exfat.img"));
    QFile file(image);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(16 * 1024 * 1024)) {
        m_why = QStringLiteral("no room for an image of 16 MB");
        return;
    }
    file.close();
    QDir(m_dir.path()).mkdir(QStringLiteral("mnt"));
    if (!run(QStringLiteral("mkfs.exfat"), {image}) ||
        !run(QStringLiteral("losetup"), {QStringLiteral("-f"), QStringLiteral("--show"), image}, &m_device))
        return;
    // losetup prints the device name with a line end; left on, it would become part of the
    // argument to the mount and to losetup -d.
    m_device = m_device.trimmed();
    m_mounted = run(QStringLiteral("mount.exfat-fuse"), {m_device, path()});
}

// The mount uses the device, so it goes first; after a failed mount the device alone is detached.
ExfatMount::~ExfatMount()
{
    if (m_mounted)
        run(QStringLiteral("umount"), {path()});
    if (!m_device.isEmpty())
        run(QStringLiteral("losetup"), {QStringLiteral("-d"), m_device});
}

bool ExfatMount::run(const QString &program, const QStringList &arguments, QString *output)
{
    QProcess process;
    process.start(findTool(program), arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        m_why = QStringLiteral("%1 failed: %2")
                    .arg(program, QString::fromLocal8Bit(process.readAllStandardError()).trimmed());
        return false;
    }
    if (output)
        *output = QString::fromLocal8Bit(process.readAllStandardOutput());
    return true;
}

} // namespace kv::test
