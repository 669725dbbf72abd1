#include "journal/dayjournal.h"

#include "journal/appliedentries.h"
#include "identity/identity.h"
#include "dayfile/dayfileformat.h"
#include "journal/journalreplay.h"
#include "dayfile/logerror.h"
#include "journal/recorddiff.h"
#include "journal/sha256.h"

#include <QDir>

#include <algorithm>
#include <cstring>

namespace kv {

namespace {

// Where the last LF of a journal stands, and the one before it, read from
// its end backwards (-1 where there is none): the last whole line lies
// between them, whatever the journal's length.
struct LastLine {
    qint64 lastLf = -1;
    qint64 lfBefore = -1;
    QByteArray bytes; // the last whole line, without its LF
};

LastLine findLastLine(const StationFiles &files, const QString &journalPath, qint64 size)
{
    LastLine last;
    QByteArray back; // the journal's bytes from `from` to its end
    qint64 from = size;
    qint64 piece = 64 * 1024;
    while (from > 0) {
        const qint64 start = std::max<qint64>(0, from - piece);
        back.prepend(files.readAt(journalPath, start, from - start));
        from = start;
        piece *= 2;
        const qsizetype lf = back.lastIndexOf('\n');
        if (lf < 0)
            continue;
        const qsizetype before = back.lastIndexOf('\n', lf - 1);
        if (before >= 0 || from == 0) {
            last.lastLf = from + lf;
            last.lfBefore = before >= 0 ? from + before : -1;
            last.bytes = back.mid(before + 1, lf - before - 1);
            return last;
        }
    }
    return last;
}

// The number of the line that begins at `offset`, counting the LFs before it.
int lineNumberAt(const StationFiles &files, const QString &journalPath, qint64 offset)
{
    int line = 1;
    qint64 seen = 0;
    files.readInPieces(journalPath, [&](const ByteSource &source) {
        std::vector<char> buffer(64 * 1024);
        while (seen < offset) {
            const qsizetype n = source(buffer.data(), static_cast<qsizetype>(buffer.size()));
            if (n == 0)
                return;
            const qsizetype upTo = static_cast<qsizetype>(std::min<qint64>(n, offset - seen));
            line += static_cast<int>(std::count(buffer.data(), buffer.data() + upTo, '\n'));
            seen += n;
        }
    });
    return line;
}

JournalTail readTail(const StationFiles &files, const QString &journalPath, const FileState &state)
{
    JournalTail tail;
    tail.read = true;
    tail.exists = state.exists;
    tail.stamp = state.stamp;
    if (!state.exists)
        return tail;
    // A FIFO, a device or a directory in the journal's place is refused by
    // name and kind as the reader refuses it, before anything is appended.
    if (!state.isFile)
        files.readAt(journalPath, 0, 0);
    const LastLine last = findLastLine(files, journalPath, state.size);
    if (last.lastLf < 0)
        return tail; // nothing but a torn line
    // What follows the last LF is a line torn while it was appended: cut.
    tail.wholeLinesEnd = last.lastLf + 1;
    QByteArray line = last.bytes;
    if (line.endsWith('\r'))
        line.chop(1);
    const ParsedJournalEntry parsed = parseJournalEntry(line);
    if (!parsed.entry) {
        // A whole line that is no entry is damage, not a tear: it stays,
        // and nothing is chained to it.
        const int number = lineNumberAt(files, journalPath, last.lfBefore + 1);
        throw LogError(QStringLiteral("The journal %1 cannot take the next entry: line %2 holds no entry (%3)")
                           .arg(QDir::toNativeSeparators(journalPath))
                           .arg(number)
                           .arg(parsed.damage));
    }
    tail.hasEntry = true;
    tail.lastBefore = parsed.entry->before;
    tail.lastAfter = parsed.entry->after;
    tail.lastTime = parsed.entry->time;
    tail.lastLineHash = sha256Hex(line);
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
            AppliedEntries entries(reader, DayFileFound{});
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

// The day file as the applied flags judge it: a hash, or nothing for no file.
DayFileFound dayFileFoundOf(const FoundDay &found)
{
    return {found.hash.isEmpty() ? std::nullopt : std::optional(found.hash), found.changed};
}

// The "outside" entry that brings the history to the file as found, if
// one is needed.
std::optional<JournalEntry> outsideEntry(const StationFiles &files, const QString &journalPath, const JournalTail &tail,
                                         const FoundDay &found, const JournalAuthor &author)
{
    JournalEntry entry = stamped(author, JournalKind::Outside);
    if (!tail.hasEntry) {
        // A history begun on a file that has records: they stood so before it.
        if (found.records.empty())
            return std::nullopt;
        entry.added = rowsOf(found.records);
    } else {
        // Untouched since its last entry, or since one that never reached it;
        // a file put back as it was before an entry that reached it is not.
        if (found.hash == tail.lastAfter)
            return std::nullopt;
        if (found.hash == tail.lastBefore && lastEntryReached(tail.lastEntry(), dayFileFoundOf(found)) != Reached::Yes)
            return std::nullopt;
        const RecordDiff diff = diffRecords(recordsAfterJournal(files, journalPath), found.records);
        entry.removed = diff.removed;
        entry.added = diff.added;
        entry.before = tail.lastAfter;
        entry.prev = tail.lastLineHash;
    }
    // A day file removed outside: "" for no file, as a first entry's
    // before-state says it.
    entry.after = found.hash;
    return entry;
}

} // namespace

ParsedDayFile parseDayFileHashing(const ByteSource &source, QByteArray &hashHex)
{
    Sha256 hash;
    const ByteSource hashed = [&](char *buffer, qsizetype capacity) {
        const qsizetype n = source(buffer, capacity);
        hash.addData(QByteArrayView(buffer, n));
        return n;
    };
    ParsedDayFile parsed = parseDayFile(hashed);
    // The reader stops after the announced records; the hash takes all.
    char rest[64 * 1024];
    while (hashed(rest, sizeof rest) > 0) {
    }
    hashHex = hash.resultHex();
    return parsed;
}

FoundDay findDay(const StationFiles &files, const QString &path)
{
    FoundDay found;
    if (!files.state(path).exists)
        return found;
    files.readInPieces(
        path, [&](const ByteSource &source) { found.records = parseDayFileHashing(source, found.hash).records; });
    // Taken after the bytes: a change in between can only make it later.
    found.changed = files.state(path).changeTime();
    return found;
}

void journalChange(const StationFiles &files, const QString &dayFilePath, const JournalAuthor &author,
                   const FoundDay &found, const DayFileChange &change, JournalTail &tail)
{
    const QString journalPath = journalPathOf(dayFilePath);
    const FileState journal = files.state(journalPath);
    if (!tail.read || journal.exists != tail.exists || journal.stamp != tail.stamp)
        tail = readTail(files, journalPath, journal);

    QByteArray lines;
    JournalEntry entry = stamped(author, change.kind);
    // A journal's first entry starts from nothing, as the records the file
    // held do; but a file whose only record is damaged is no missing file:
    // its cut starts from the file as found.
    const bool fromFile = tail.hasEntry || change.kind == JournalKind::DamagedCut;
    entry.before = fromFile ? found.hash : QByteArray();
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
    entry.after = change.bytesHash.isEmpty() ? sha256Hex(change.bytes) : change.bytesHash;
    const QByteArray entryBytes = formatJournalEntry(entry);
    lines += entryBytes + '\n';
    const qint64 at = tail.wholeLinesEnd;
    tail.read = false; // until the append is known to be whole
    try {
        files.appendSynced(journalPath, at, lines);
    } catch (const LogError &error) {
        throw LogError(
            error.message() +
            QStringLiteral("; the day file %1 was left as it was").arg(QDir::toNativeSeparators(dayFilePath)));
    }
    tail.exists = true;
    tail.wholeLinesEnd = at + lines.size();
    tail.hasEntry = true;
    tail.lastBefore = entry.before;
    tail.lastAfter = entry.after;
    tail.lastTime = entry.time;
    tail.lastLineHash = sha256Hex(entryBytes);
    const FileState appended = files.state(journalPath);
    // The stamp of the journal as this append left it; should it not be the
    // size the append gives, something else wrote too: read it again.
    tail.stamp = appended.stamp;
    tail.read = appended.exists && appended.size == tail.wholeLinesEnd;
}

void journalChange(const StationFiles &files, const QString &dayFilePath, const JournalAuthor &author,
                   const DayFileChange &change)
{
    JournalTail tail;
    journalChange(files, dayFilePath, author, findDay(files, dayFilePath), change, tail);
}

} // namespace kv
