/*
 * Connects the journal's reading, verifying and replaying to files reached through StationFiles.
 * verifyDayFile and dayFileAsOf both go through readJournalOf, which opens the journal and lends
 * out a reader, and both pass on the day file's hash and change time from dayFileFound.
 */
#include "journal/journalfiles.h"

#include <QCryptographicHash>

#include <vector>

namespace kv {

std::optional<QByteArray> fileSha256Hex(const StationFiles &files, const QString &path)
{
    if (!files.state(path).exists)
        return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    files.readInPieces(path, [&](const ByteSource &source) {
        std::vector<char> piece(64 * 1024);
        // A count of 0 ends the loop; only the n bytes just read are hashed, as the last piece may
        // be shorter.
        while (const qsizetype n = source(piece.data(), static_cast<qsizetype>(piece.size())))
            hash.addData(QByteArrayView(piece.data(), n));
    });
    return hash.result().toHex();
}

DayFileFound dayFileFound(const StationFiles &files, const QString &dayFilePath)
{
    DayFileFound found{fileSha256Hex(files, dayFilePath), std::nullopt};
    // Taken after the bytes: a change in between can only make it later,
    // never make a change look older than it is.
    if (found.hash)
        found.changed = files.state(dayFilePath).changeTime();
    return found;
}

bool readJournalOf(const StationFiles &files, const QString &dayFilePath,
                   const std::function<void(JournalReader &)> &read)
{
    const QString journalPath = journalPathOf(dayFilePath);
    if (!files.state(journalPath).exists)
        return false;
    // The reader lives only inside this callback, so `read` must not keep a reference to it.
    files.readInPieces(journalPath, [&](const ByteSource &source) {
        JournalReader reader(source);
        read(reader);
    });
    return true;
}

std::optional<JournalFault> verifyDayFile(const StationFiles &files, const QString &dayFilePath,
                                          const std::optional<QDateTime> &asOf)
{
    std::optional<JournalFault> fault;
    readJournalOf(files, dayFilePath, [&](JournalReader &reader) {
        // The day file is hashed before the first journal line is read, as the argument is
        // evaluated before the call.
        fault = verifyJournal(reader, dayFileFound(files, dayFilePath), asOf);
    });
    return fault;
}

DayAsOf dayFileAsOf(const StationFiles &files, const QString &dayFilePath, const QDateTime &instant)
{
    // Returned as it is when there is no journal, since the callback then never runs.
    DayAsOf day;
    readJournalOf(files, dayFilePath, [&](JournalReader &reader) {
        day = dayAsOf(reader, journalPathOf(dayFilePath), instant, dayFileFound(files, dayFilePath));
    });
    return day;
}

} // namespace kv
