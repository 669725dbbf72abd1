#include "journal/dayjournal.h"

#include "journal/appliedentries.h"
#include "identity/identity.h"
#include "dayfile/dayfileformat.h"
#include "journal/journalreplay.h"
#include "dayfile/logerror.h"
#include "journal/recorddiff.h"

#include <QCryptographicHash>
#include <QDir>

#include <cstring>

namespace kv {

namespace {

// The day file as the change finds it: its bytes' hash ("" without a
// file) and the records a reader takes from it.
struct FoundDay {
    QByteArray hash;
    std::vector<CodeRow> records;
    std::optional<QDateTime> changed; // its change time, taken after the bytes
};

FoundDay findDay(const StationFiles &files, const QString &path)
{
    FoundDay found;
    if (!files.state(path).exists)
        return found;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    files.readInPieces(path, [&](const ByteSource &source) {
        const ByteSource hashed = [&](char *buffer, qsizetype capacity) {
            const qsizetype n = source(buffer, capacity);
            hash.addData(QByteArrayView(buffer, n));
            return n;
        };
        found.records = parseDayFile(hashed).records;
        // The reader stops after the announced records; the hash takes all.
        char rest[64 * 1024];
        while (hashed(rest, sizeof rest) > 0) {
        }
    });
    found.hash = hash.result().toHex();
    found.changed = files.state(path).changed;
    return found;
}

// The end of a journal as the next entry meets it.
struct JournalTail {
    qint64 wholeLinesEnd = 0;         // where the next line goes (a torn last line is cut)
    std::optional<JournalEntry> last; // the last entry
    QByteArray lastLineHash;          // the last whole line's hash, the next entry's "prev"
};

JournalTail readTail(const StationFiles &files, const QString &journalPath)
{
    JournalTail tail;
    if (!files.state(journalPath).exists)
        return tail;
    qint64 total = 0;
    qint64 afterLastLf = 0;
    qint64 afterLfBefore = 0;
    files.readInPieces(journalPath, [&](const ByteSource &source) {
        JournalReader reader([&](char *buffer, qsizetype capacity) {
            const qsizetype n = source(buffer, capacity);
            for (qsizetype i = 0; i < n; ++i) {
                if (buffer[i] == '\n') {
                    afterLfBefore = afterLastLf;
                    afterLastLf = total + i + 1;
                }
            }
            total += n;
            return n;
        });
        while (std::optional<JournalLine> line = reader.next()) {
            tail.lastLineHash = line->hash;
            if (line->entry)
                tail.last = std::move(line->entry);
        }
        tail.wholeLinesEnd = total;
        if (reader.tornLine() != 0)
            tail.wholeLinesEnd = afterLastLf == total ? afterLfBefore : afterLastLf;
    });
    return tail;
}

// The records the journal's entries leave, the last one taken as done;
// empty when they cannot be replayed (a damaged line).
std::vector<CodeRow> recordsAfterJournal(const StationFiles &files, const QString &journalPath)
{
    std::vector<CodeRow> records;
    try {
        files.readInPieces(journalPath, [&](const ByteSource &source) {
            JournalReader reader(source);
            AppliedEntries entries(reader, std::nullopt);
            while (std::optional<HistoryLine> line = entries.next()) {
                // Without a day file to match, only the last entry is "not applied".
                if (!line->line.entry || applyChange(records, *line->line.entry))
                    throw LogError(QString());
            }
        });
    } catch (const LogError &) {
        return {};
    }
    return records;
}

JournalEntry stamped(const JournalAuthor &author, JournalKind kind)
{
    static const SystemClock systemClock;
    static const QString user = thisAccountName();
    static const QString host = hostName();
    JournalEntry entry;
    entry.time = (author.clock ? author.clock : &systemClock)->nowUtc().toUTC();
    entry.user = user;
    entry.host = host;
    entry.program = author.program;
    entry.kind = kind;
    return entry;
}

std::vector<JournalRecord> rowsOf(const std::vector<CodeRow> &records)
{
    std::vector<JournalRecord> rows;
    rows.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i)
        rows.push_back({static_cast<int>(i) + 1, records[i]});
    return rows;
}

// The "outside" entry that brings the history to the file as found, if
// one is needed.
std::optional<JournalEntry> outsideEntry(const StationFiles &files, const QString &journalPath, const JournalTail &tail,
                                         const FoundDay &found, const JournalAuthor &author)
{
    JournalEntry entry = stamped(author, JournalKind::Outside);
    if (!tail.last) {
        // A history begun on a file that has records: they stood so before it.
        if (found.records.empty())
            return std::nullopt;
        entry.added = rowsOf(found.records);
    } else {
        // Untouched since its last entry, or since one that never reached it;
        // a file put back as it was before an entry that reached it is not.
        if (found.hash == tail.last->after)
            return std::nullopt;
        if (found.hash == tail.last->before &&
            lastEntryReached(*tail.last, {found.hash, found.changed}) != Reached::Yes)
            return std::nullopt;
        const RecordDiff diff = diffRecords(recordsAfterJournal(files, journalPath), found.records);
        entry.removed = diff.removed;
        entry.added = diff.added;
        entry.before = tail.last->after;
        entry.prev = tail.lastLineHash;
    }
    entry.after = found.hash;
    return entry;
}

} // namespace

void journalChange(const StationFiles &files, const QString &dayFilePath, const JournalAuthor &author,
                   const DayFileChange &change)
{
    const QString journalPath = journalPathOf(dayFilePath);
    const FoundDay found = findDay(files, dayFilePath);
    const JournalTail tail = readTail(files, journalPath);

    QByteArray lines;
    JournalEntry entry = stamped(author, change.kind);
    // A journal's first entry starts from nothing; else from the file as found.
    entry.before = tail.last ? found.hash : QByteArray();
    entry.prev = tail.lastLineHash;
    if (const std::optional<JournalEntry> outside = outsideEntry(files, journalPath, tail, found, author)) {
        lines = formatJournalLine(*outside);
        entry.before = found.hash;
        entry.prev = sha256Hex(formatJournalEntry(*outside));
    }
    const RecordDiff diff = diffRecords(found.records, change.records);
    entry.removed = diff.removed;
    entry.added = diff.added;
    entry.kept = change.kept;
    entry.after = sha256Hex(change.bytes);
    lines += formatJournalLine(entry);
    try {
        files.appendSynced(journalPath, tail.wholeLinesEnd, lines);
    } catch (const LogError &error) {
        throw LogError(
            error.message() +
            QStringLiteral("; the day file %1 was left as it was").arg(QDir::toNativeSeparators(dayFilePath)));
    }
}

} // namespace kv
