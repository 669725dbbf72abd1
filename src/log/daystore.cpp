#include "log/daystore.h"

#include "log/dayfileformat.h"
#include "log/logerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <map>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace kv {

namespace {

// After the new file was renamed into place, the directory entry itself is
// put on disk too, so that a power cut cannot bring the old day back. The
// file is already whole and in place; a directory that cannot be synced
// changes nothing the observer could act on.
void syncDirectoryOf(const QString &path)
{
#ifdef Q_OS_UNIX
    const QByteArray dir = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(path);
#endif
}

// Refuses to replace what is not a file, or a file made read-only: the new
// file is renamed over the old one, which a read-only flag on the old file
// alone would not stop; the observer marked it read-only on purpose.
void refuseUnreplaceable(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        throw LogError::inFile(path, QStringLiteral("is not a file and cannot be written"));
    if (info.exists() && (!info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner)))
        throw LogError::inFile(path, QStringLiteral("cannot be written: the file is read-only"));
}

} // namespace

// The files a store that keeps its writes in memory would have written,
// by path, as they would stand on disk now.
struct DayStore::KeptWrites {
    std::map<QString, QByteArray> files;
};

DayStore::DayStore(QString dataDir, DiskWrites writes)
    : m_dataDir(std::move(dataDir)),
      m_kept(writes == DiskWrites::KeptInMemory ? std::make_shared<KeptWrites>() : nullptr)
{
}

std::optional<QByteArray> DayStore::keptBytes(const QString &path) const
{
    if (!m_kept)
        return std::nullopt;
    const auto it = m_kept->files.find(path);
    if (it == m_kept->files.end())
        return std::nullopt;
    return it->second;
}

QString DayStore::dayFilePath(const QDate &date) const
{
    if (!date.isValid() || date.year() < 1 || date.year() > 9999) {
        throw LogError(QStringLiteral("The date %1 has no day file: day files are named after a year of four digits")
                           .arg(date.isValid() ? date.toString(Qt::ISODate) : QStringLiteral("(none)")));
    }
    return QDir(m_dataDir).filePath(date.toString(QStringLiteral("yyyyMMdd")) +
                                    QStringLiteral(".dat"));
}

void DayStore::requireDataDir() const
{
    if (!QFileInfo(m_dataDir).isDir()) {
        throw LogError(QStringLiteral("The data directory %1 does not exist; "
                                      "create it to keep the day files there.")
                           .arg(QDir::toNativeSeparators(m_dataDir)));
    }
}

void DayStore::ensureDayFile(const QDate &date) const
{
    requireDataDir();
    const QString path = dayFilePath(date);
    if (keptBytes(path))
        return; // written in memory, never empty
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        throw LogError::inFile(path, QStringLiteral("is not a file, a day file cannot be kept there"));
    if (info.exists() && info.size() > 0)
        return;
    writeDayFile(date, {});
}

QByteArray DayStore::readDayFile(const QDate &date) const
{
    requireDataDir();
    const QString path = dayFilePath(date);
    if (std::optional<QByteArray> kept = keptBytes(path))
        return *kept;
    if (QFileInfo(path).isDir())
        throw LogError::inFile(path, QStringLiteral("is a directory, not a day file"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw LogError::inFile(path, QStringLiteral("cannot be opened: %1").arg(file.errorString()));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw LogError::inFile(path, QStringLiteral("cannot be read: %1").arg(file.errorString()));
    return bytes;
}

void DayStore::writeDayFile(const QDate &date, const std::vector<CodeRow> &records) const
{
    requireDataDir();
    writeFile(dayFilePath(date), formatDayFile(records));
}

void DayStore::writeFile(const QString &path, const QByteArray &bytes) const
{
    if (!m_kept) {
        writeFileAtomically(path, bytes);
        return;
    }
    // The same refusals as on disk, so that a load gives the same messages.
    refuseUnreplaceable(path);
    m_kept->files[path] = bytes;
}

void DayStore::writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    refuseUnreplaceable(path);

    // Unbuffered, so that a failing write (a full disk) is seen here: a
    // buffered write fails only in commit()'s flush, which QSaveFile does not
    // check, and an empty file would replace the day's log.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw LogError::inFile(path, QStringLiteral("cannot be written: %1").arg(file.errorString()));
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString why = file.errorString();
        file.cancelWriting();
        throw LogError::inFile(path, QStringLiteral("cannot be written: %1").arg(why));
    }
    if (!file.commit())
        throw LogError::inFile(path, QStringLiteral("cannot be written: %1").arg(file.errorString()));
    syncDirectoryOf(path);
}

QString DayStore::defaultDataDir()
{
#ifdef Q_OS_WIN
    return QStringLiteral("c:\\Kestrovane\\data\\");
#else
    return QDir::homePath() + QStringLiteral("/Kestrovane/data/");
#endif
}

} // namespace kv
