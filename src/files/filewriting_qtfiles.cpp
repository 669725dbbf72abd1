// The file writing of the log through Qt's files only, without a call into
// the platform layer: each write checked, a finished file written by QSaveFile and
// named by QFile::rename, which never replaces a file of that name. Qt's
// files have no sync: the bytes reach the disk when the system writes them.

#include "files/filewriting.h"

#include "files/filereading.h"
#include "dayfile/logerror.h"
#include "files/qtfilebytes.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <functional>

namespace kv {

namespace {

[[noreturn]] void fail(const QString &path, const QString &why)
{
    throw LogError::inFile(path, QStringLiteral("cannot be written: %1").arg(why));
}

bool nameExists(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymbolicLink();
}

// Group write where the data directory has it; Qt's permissions hold no
// set-user or set-group bit, and Qt sets no owner. A file system that
// keeps no permissions refuses, and the file goes on as the mount has it.
void giveDirectoryMode(QFileDevice &file, const QString &target)
{
    const QFileDevice::Permissions dir = QFileInfo(QFileInfo(target).absolutePath()).permissions();
    if ((dir & QFileDevice::WriteGroup) && !(file.permissions() & QFileDevice::WriteGroup))
        (void)file.setPermissions(file.permissions() | QFileDevice::WriteGroup);
}

// Writes a finished, synced file under a name of its own beside `target`
// and returns that name; `write` puts the content in and returns an error
// text or nothing.
QString writeBeside(const QString &target, const std::function<QString(QSaveFile &)> &write)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = target + QStringLiteral(".%1").arg(QRandomGenerator::global()->bounded(1u << 30), 0, 36);
        if (nameExists(name))
            continue;
        QSaveFile file(name);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            fail(target, file.errorString());
        giveDirectoryMode(file, target);
        const QString why = write(file);
        if (!why.isEmpty()) {
            file.cancelWriting();
            fail(target, why);
        }
        if (!file.commit())
            fail(target, file.errorString());
        return name;
    }
    fail(target, QStringLiteral("no free name for a new file beside it"));
}

// Gives the finished file the target's name, unless a file has it (then
// it goes again). False when the name was taken.
bool nameAsTarget(const QString &finished, const QString &target)
{
    QFile file(finished);
    if (file.rename(target))
        return true;
    const QString why = file.errorString();
    QFile::remove(finished);
    if (nameExists(target))
        return false;
    fail(target, why);
}

} // namespace

// A write may take only part of the bytes (a nearly full disk) and say
// nothing; the rest follows until all are written or the system says why not.
QString writeBytes(QFileDevice &file, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0)
            return file.errorString();
        done += n;
    }
    if (!file.flush())
        return file.errorString();
    return {};
}

void replaceFile(const QString &path, const QByteArray &bytes)
{
    // QSaveFile would write to a link's target; a link is refused first.
    refuseSymbolicLink(path);
    const bool replacing = QFileInfo::exists(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail(path, file.errorString());
    if (!replacing)
        giveDirectoryMode(file, path);
    if (const QString why = writeBytes(file, bytes); !why.isEmpty()) {
        file.cancelWriting();
        fail(path, why);
    }
    if (!file.commit())
        fail(path, file.errorString());
}

bool createFileIfAbsent(const QString &path, const QByteArray &bytes)
{
    if (nameExists(path))
        return false;
    return nameAsTarget(writeBeside(path, [&](QSaveFile &file) { return writeBytes(file, bytes); }), path);
}

bool copyToNewFile(const QString &from, const QString &to)
{
    if (nameExists(to))
        return false;
    ReadingFile source(from);
    const QString finished = writeBeside(to, [&](QSaveFile &copy) {
        QByteArray piece(64 * 1024, Qt::Uninitialized);
        for (;;) {
            qsizetype n = 0;
            try {
                n = source.read(piece.data(), piece.size());
            } catch (const LogError &) {
                copy.cancelWriting();
                throw;
            }
            if (n == 0)
                return QString();
            if (QString why = writeBytes(copy, piece.first(n)); !why.isEmpty())
                return why;
        }
    });
    return nameAsTarget(finished, to);
}

bool fillEmptyFile(const QString &path, const QByteArray &bytes)
{
    refuseSymbolicLink(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::ExistingOnly))
        fail(path, file.errorString());
    if (file.size() > 0)
        return false;
    if (const QString why = writeBytes(file, bytes); !why.isEmpty())
        fail(path, why);
    file.close();
    if (file.error() != QFileDevice::NoError)
        fail(path, file.errorString());
    return true;
}

} // namespace kv
