#include "log/daystore.h"

#include "log/echoedargument.h"
#include "log/filewriting.h"
#include "log/logerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <map>
#include <set>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <sys/stat.h>
#endif

namespace kv {

namespace {

const QByteArray kEmptyDay("0\r\n");

// Refuses to replace a symbolic link, what is not a file, or a file made
// read-only: the new file is renamed over the old one, which a read-only
// flag on the old file alone would not stop; the observer marked it
// read-only on purpose.
void refuseUnreplaceable(const QString &path)
{
    refuseSymbolicLink(path);
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        throw LogError::inFile(path, QStringLiteral("is not a file and cannot be written"));
    if (info.exists() && (!info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner)))
        throw LogError::inFile(path, QStringLiteral("cannot be written: the file is read-only"));
}

bool sameBytes(const QString &a, const QString &b)
{
    QFile first(a);
    QFile second(b);
    if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly) || first.size() != second.size())
        return false;
    while (!first.atEnd()) {
        if (first.read(64 * 1024) != second.read(64 * 1024))
            return false;
    }
    return true;
}

void refuseNonFile(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        throw LogError::inFile(path, QStringLiteral("is not a file, a day file cannot be kept there"));
}

// Opens a day file for reading; a directory of that name, or a file that
// cannot be opened, fails the read by name.
void openForReading(QFile &file, QIODevice::OpenMode mode)
{
    if (QFileInfo(file.fileName()).isDir())
        throw LogError::inFile(file.fileName(), QStringLiteral("is a directory, not a day file"));
    if (!file.open(mode))
        throw LogError::inFile(file.fileName(), QStringLiteral("cannot be opened: %1").arg(file.errorString()));
}

} // namespace

// The files a store that keeps its writes in memory would have written,
// by path, as they would stand on disk now, and the names of the copies of
// damaged files it would have kept.
struct DayStore::KeptWrites {
    std::map<QString, QByteArray> files;
    std::set<QString> damagedCopies;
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

bool DayStore::existsHereOrKept(const QString &path) const
{
    return QFileInfo::exists(path) || (m_kept && (m_kept->files.count(path) || m_kept->damagedCopies.count(path)));
}

QString DayStore::dayFilePath(const QDate &date) const
{
    if (!date.isValid() || date.year() < 1 || date.year() > 9999) {
        throw LogError(QStringLiteral("The date %1 has no day file: day files are named after a year of four digits")
                           .arg(date.isValid() ? date.toString(Qt::ISODate) : QStringLiteral("(none)")));
    }
    return QDir(m_dataDir).filePath(date.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".dat"));
}

std::optional<QString> DayStore::dataDirProblem() const
{
    const QFileInfo info(m_dataDir);
    const QString shown = QDir::toNativeSeparators(m_dataDir);
    if (info.isDir())
        return std::nullopt;
    if (info.exists()) {
        return QStringLiteral("The data directory %1 is not a directory; "
                              "the day files can only be kept in a directory of that name.")
            .arg(shown);
    }
#ifdef Q_OS_UNIX
    // A path the system refuses to look at is not one that is missing.
    struct stat ignored {};
    if (::stat(QFile::encodeName(m_dataDir).constData(), &ignored) != 0 && errno == ENAMETOOLONG) {
        return QStringLiteral("The data directory %1 cannot be reached: its path is longer than the system allows.")
            .arg(echoedArgument(shown));
    }
#endif
    // File names are taken as UTF-8: a byte of the path that is not UTF-8
    // text was read as U+FFFD and names another place, so the directory
    // looks missing although it may be there.
    if (m_dataDir.contains(QChar::ReplacementCharacter)) {
        return QStringLiteral("The data directory %1 cannot be reached: its path holds a byte that is not "
                              "UTF-8 text (shown as \uFFFD), and file names are read as UTF-8. "
                              "Use a path of UTF-8 text only.")
            .arg(shown);
    }
    return QStringLiteral("The data directory %1 does not exist; create it to keep the day files there.")
        .arg(shown);
}

void DayStore::requireDataDir() const
{
    if (const std::optional<QString> problem = dataDirProblem())
        throw LogError(*problem);
}

void DayStore::ensureDayFile(const QDate &date) const
{
    requireDataDir();
    const QString path = dayFilePath(date);
    if (keptBytes(path))
        return; // written in memory, never empty
    refuseNonFile(path);
    const QFileInfo info(path);
    if (info.exists() && info.size() > 0)
        return;
    if (m_kept) {
        refuseUnreplaceable(path);
        m_kept->files[path] = kEmptyDay;
        return;
    }
    if (!info.exists()) {
        if (createFileIfAbsent(path, kEmptyDay))
            return;
        refuseNonFile(path); // what appeared meanwhile
        if (QFileInfo(path).size() > 0)
            return;
    }
    refuseUnreplaceable(path);
    fillEmptyFile(path, kEmptyDay);
}

QByteArray DayStore::readDayFile(const QDate &date) const
{
    requireDataDir();
    const QString path = dayFilePath(date);
    if (std::optional<QByteArray> kept = keptBytes(path))
        return *kept;
    QFile file(path);
    openForReading(file, QIODevice::ReadOnly);
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw LogError::inFile(path, QStringLiteral("cannot be read: %1").arg(file.errorString()));
    return bytes;
}

ParsedDayFile DayStore::readDay(const QDate &date) const
{
    requireDataDir();
    const QString path = dayFilePath(date);
    if (std::optional<QByteArray> kept = keptBytes(path))
        return parseDayFile(*kept);
    QFile file(path);
    openForReading(file, QIODevice::ReadOnly | QIODevice::Unbuffered);
    return parseDayFile([&](char *buffer, qsizetype capacity) -> qsizetype {
        const qint64 n = file.read(buffer, capacity);
        if (n < 0)
            throw LogError::inFile(path, QStringLiteral("cannot be read: %1").arg(file.errorString()));
        return static_cast<qsizetype>(n);
    });
}

void DayStore::writeDayFile(const QDate &date, const std::vector<CodeRow> &records) const
{
    requireDataDir();
    writeFile(dayFilePath(date), formatDayFile(records));
}

QString DayStore::keepDamagedCopy(const QDate &date) const
{
    requireDataDir();
    const QString path = dayFilePath(date);
    refuseUnreplaceable(path); // no copy for a repair that cannot happen
    for (int n = 0;; ++n) {
        const QString copy = path + (n == 0 ? QStringLiteral(".damaged") : QStringLiteral(".damaged.%1").arg(n));
        if (existsHereOrKept(copy))
            continue;
        if (m_kept) {
            m_kept->damagedCopies.insert(copy);
            return copy;
        }
        try {
            if (copyToNewFile(path, copy))
                return copy;
        } catch (const LogError &) {
            // A copy in place whose directory entry could not be synced is
            // not one to rely on: the repair does not go ahead.
            dropDamagedCopyIfUnneeded(date, copy);
            throw;
        }
    }
}

void DayStore::dropDamagedCopyIfUnneeded(const QDate &date, const QString &copy) const
{
    if (m_kept) {
        m_kept->damagedCopies.erase(copy);
        return;
    }
    if (sameBytes(dayFilePath(date), copy))
        QFile::remove(copy);
}

void DayStore::writeFile(const QString &path, const QByteArray &bytes) const
{
    // A store that keeps its writes refuses what a disk store refuses, so
    // that a load gives the same messages.
    refuseUnreplaceable(path);
    if (m_kept) {
        m_kept->files[path] = bytes;
        return;
    }
    if (m_beforeDiskSave)
        m_beforeDiskSave();
    replaceFile(path, bytes);
}

void DayStore::keepDayFileInMemory(const QDate &date, const QByteArray &bytes) const
{
    if (!m_kept)
        throw LogError(QStringLiteral("A day as it stood earlier can only be shown from memory"));
    m_kept->files[dayFilePath(date)] = bytes;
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
