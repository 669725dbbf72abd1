#pragma once

#include <QString>
#include <QTemporaryDir>

namespace kv::test {

// A small exFAT file system mounted through FUSE (exfat-fuse on a loop
// device) for as long as this lives, where the machine allows it: root,
// /dev/fuse, a free loop device, mkfs.exfat and mount.exfat-fuse. Where
// it does not, mounted() is false and why() says what is missing.
class ExfatMount {
public:
    ExfatMount();
    ~ExfatMount();
    ExfatMount(const ExfatMount &) = delete;
    ExfatMount &operator=(const ExfatMount &) = delete;

    bool mounted() const { return m_mounted; }
    QString why() const { return m_why; }
    // The mount point: an empty directory on the exFAT file system.
    QString path() const { return m_dir.filePath(QStringLiteral("mnt")); }

private:
    bool run(const QString &program, const QStringList &arguments, QString *output = nullptr);

    QTemporaryDir m_dir;
    QString m_device;
    bool m_mounted = false;
    QString m_why;
};

} // namespace kv::test
