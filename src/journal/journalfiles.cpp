#include "journal/journalfiles.h"

#include "dayfile/logerror.h"
#include "files/stationfiles.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace kv {

namespace {

// Opens a file for reading; false when there is none.
bool openIfThere(QFile &file)
{
    const QFileInfo info(file.fileName());
    if (!info.exists())
        return false;
    if (info.isDir())
        throw LogError::inFile(file.fileName(), QStringLiteral("is a directory, not a file"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw LogError::inFile(file.fileName(), QStringLiteral("cannot be opened: %1").arg(file.errorString()));
    return true;
}

ByteSource sourceOf(QFile &file)
{
    return [&file](char *buffer, qsizetype capacity) -> qsizetype {
        const qint64 n = file.read(buffer, capacity);
        if (n < 0)
            throw LogError::inFile(file.fileName(), QStringLiteral("cannot be read: %1").arg(file.errorString()));
        return static_cast<qsizetype>(n);
    };
}

} // namespace

std::optional<QByteArray> fileSha256Hex(const QString &path)
{
    QFile file(path);
    if (!openIfThere(file))
        return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const ByteSource source = sourceOf(file);
    std::vector<char> piece(64 * 1024);
    while (const qsizetype n = source(piece.data(), static_cast<qsizetype>(piece.size())))
        hash.addData(QByteArrayView(piece.data(), n));
    return hash.result().toHex();
}

DayFileFound dayFileFound(const QString &dayFilePath)
{
    DayFileFound found{fileSha256Hex(dayFilePath), std::nullopt};
    // Taken after the bytes: a change in between can only make it later,
    // never make a change look older than it is.
    if (found.hash)
        found.changed = fileChangeTime(dayFilePath);
    return found;
}

bool readJournalOf(const QString &dayFilePath, const std::function<void(JournalReader &)> &read)
{
    QFile file(journalPathOf(dayFilePath));
    if (!openIfThere(file))
        return false;
    JournalReader reader(sourceOf(file));
    read(reader);
    return true;
}

std::optional<JournalFault> verifyDayFile(const QString &dayFilePath, const std::optional<QDateTime> &asOf)
{
    std::optional<JournalFault> fault;
    readJournalOf(dayFilePath,
                  [&](JournalReader &reader) { fault = verifyJournal(reader, dayFileFound(dayFilePath), asOf); });
    return fault;
}

DayAsOf dayFileAsOf(const QString &dayFilePath, const QDateTime &instant)
{
    DayAsOf day;
    readJournalOf(dayFilePath, [&](JournalReader &reader) {
        day = dayAsOf(reader, journalPathOf(dayFilePath), instant, dayFileFound(dayFilePath));
    });
    return day;
}

} // namespace kv
