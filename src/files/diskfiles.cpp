// The data directory's files on disk, through the log's file writers.

#include "files/fileappending.h"
#include "files/filewriting.h"
#include "dayfile/logerror.h"
#include "files/stationfiles.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kv {

namespace {

// Opens a day file for reading; a directory of that name, or a file that
// cannot be opened, fails the read by name.
void openForReading(QFile &file, QIODevice::OpenMode mode)
{
    if (QFileInfo(file.fileName()).isDir())
        throw LogError::inFile(file.fileName(), QStringLiteral("is a directory, not a day file"));
    if (!file.open(mode))
        throw LogError::inFile(file.fileName(), QStringLiteral("cannot be opened: %1").arg(file.errorString()));
}

#ifdef Q_OS_UNIX
FileStamp stampOf(const struct stat &st)
{
    FileStamp stamp;
    stamp.device = static_cast<quint64>(st.st_dev);
    stamp.inode = static_cast<quint64>(st.st_ino);
    stamp.size = static_cast<qint64>(st.st_size);
    stamp.modifiedNs = qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    stamp.changedNs = qint64(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec;
    return stamp;
}

// A path's state in as few calls as the answer needs: a missing file costs
// one, which a range of days that mostly have no files asks thousands of
// times.
FileState stateOf(const QString &path)
{
    FileState state;
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0)
        return state;
    state.isLink = S_ISLNK(st.st_mode);
    if (state.isLink && ::stat(native.constData(), &st) != 0)
        return state; // a link that leads nowhere
    state.exists = true;
    state.isFile = S_ISREG(st.st_mode);
    state.isDir = S_ISDIR(st.st_mode);
    state.size = static_cast<qint64>(st.st_size);
    state.replaceable = ::access(native.constData(), W_OK) == 0 && (st.st_mode & S_IWUSR);
    state.stamp = stampOf(st);
    return state;
}
#else
FileState stateOf(const QString &path)
{
    const QFileInfo info(path);
    FileState state;
    state.exists = info.exists();
    state.isFile = info.isFile();
    state.isDir = info.isDir();
    state.isLink = info.isSymLink();
    state.size = state.exists ? info.size() : 0;
    state.replaceable = !state.exists || (info.isWritable() && (info.permissions() & QFileDevice::WriteOwner));
    if (state.exists) {
        state.stamp.size = state.size;
        state.stamp.modifiedNs = info.lastModified().toMSecsSinceEpoch() * 1'000'000;
        state.stamp.changedNs = info.metadataChangeTime().toMSecsSinceEpoch() * 1'000'000;
    }
    return state;
}
#endif

class DiskFiles final : public StationFiles {
public:
    FileState state(const QString &path) const override { return stateOf(path); }

    QByteArray read(const QString &path) const override
    {
        QFile file(path);
        openForReading(file, QIODevice::ReadOnly);
        QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            throw LogError::inFile(path, QStringLiteral("cannot be read: %1").arg(file.errorString()));
        return bytes;
    }

    void readInPieces(const QString &path, const std::function<void(const ByteSource &)> &consume) const override
    {
        QFile file(path);
        openForReading(file, QIODevice::ReadOnly | QIODevice::Unbuffered);
        consume([&](char *buffer, qsizetype capacity) -> qsizetype {
            const qint64 n = file.read(buffer, capacity);
            if (n < 0)
                throw LogError::inFile(path, QStringLiteral("cannot be read: %1").arg(file.errorString()));
            return static_cast<qsizetype>(n);
        });
    }

    QByteArray readAt(const QString &path, qint64 from, qint64 length) const override
    {
        QFile file(path);
        openForReading(file, QIODevice::ReadOnly | QIODevice::Unbuffered);
        if (!file.seek(from))
            throw LogError::inFile(path, QStringLiteral("cannot be read: %1").arg(file.errorString()));
        QByteArray bytes(static_cast<qsizetype>(length), Qt::Uninitialized);
        qint64 got = 0;
        while (got < length) {
            const qint64 n = file.read(bytes.data() + got, length - got);
            if (n < 0)
                throw LogError::inFile(path, QStringLiteral("cannot be read: %1").arg(file.errorString()));
            if (n == 0)
                break;
            got += n;
        }
        bytes.truncate(static_cast<qsizetype>(got));
        return bytes;
    }

    bool createIfAbsent(const QString &path, const QByteArray &bytes) const override
    {
        return createFileIfAbsent(path, bytes);
    }
    bool fillIfEmpty(const QString &path, const QByteArray &bytes) const override { return fillEmptyFile(path, bytes); }
    void replace(const QString &path, const QByteArray &bytes) const override { replaceFile(path, bytes); }
    bool copyToNew(const QString &from, const QString &to) const override { return copyToNewFile(from, to); }
    void remove(const QString &path) const override { QFile::remove(path); }
    void appendSynced(const QString &path, qint64 at, const QByteArray &bytes) const override
    {
        writeAtEndSynced(path, at, bytes);
    }

    bool keepsWritesInMemory() const override { return false; }
    void forgetKept(const std::function<bool(const QString &)> &) const override {}
};

} // namespace

std::shared_ptr<StationFiles> diskFiles()
{
    return std::make_shared<DiskFiles>();
}

} // namespace kv
