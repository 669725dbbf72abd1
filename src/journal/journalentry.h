#pragma once

#include "record/coderow.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

namespace kv {

// One line of a day's journal (yyyymmdd.history beside yyyymmdd.dat): who
// changed the day file when, what the change removed and added, and the
// hashes that tie the line to the day file and to the line before it, so
// that an amendment of the official record can always be traced.

// What a change did to the day, as the words the journal holds.
enum class JournalKind {
    Created,       // the day file made (no record)
    Added,         // a record inserted
    Changed,       // a record's codes changed at its row
    Moved,         // a record moved to another row (another minute)
    Deleted,       // a record removed
    RepeatRemoved, // records that only repeated the one before, removed by a load
    DamagedCut,    // a damaged last record cut by a load; the damaged file kept aside
    Undo,          // the observer undid a change
    Redo,          // the observer redid an undone change
    Outside,       // the file found changed by something else
};

// "created", "added", ..., "repeat-removed", "damaged-cut", ..., "outside".
QString journalKindWord(JournalKind kind);
std::optional<JournalKind> journalKindOf(QStringView word);

// A record a change removed or added, with its 1-based row in the day file
// before the change (removed) or after it (added).
struct JournalRecord {
    int row = 0;
    CodeRow record; // codes 1..94 and the minute

    int minute() const { return record.minute(); }
    friend bool operator==(const JournalRecord &, const JournalRecord &) = default;
};

struct JournalEntry {
    QDateTime time; // UTC, to the millisecond
    QString user;   // the system's account name
    QString host;
    QString program; // "kestrovane" or "kestrovane-report"
    JournalKind kind = JournalKind::Added;
    std::vector<JournalRecord> removed;
    std::vector<JournalRecord> added;
    QString kept; // damaged-cut only: the kept copy's file name, no directory
    // Lowercase hex SHA-256: the day file's bytes before and after the
    // change, and the previous entry's line; empty where there is none.
    QByteArray before;
    QByteArray after;
    QByteArray prev;

    friend bool operator==(const JournalEntry &, const JournalEntry &) = default;
};

// The 94 code digits of a record as the journal and the day file hold them.
QString codeDigitsOf(const CodeRow &record);

// Lowercase hex SHA-256 of the bytes.
QByteArray sha256Hex(QByteArrayView bytes);

// The journal of a day file: its path with ".dat" replaced by ".history".
QString journalPathOf(const QString &dayFilePath);

// "2026-12-25T12:00:00.123Z".
QString journalTimeText(const QDateTime &time);
// Reads exactly that form; an invalid QDateTime for anything else.
QDateTime journalTimeOf(QStringView text);

// The entry as its line: compact JSON with the keys in sorted order, without
// the line end. The "prev" hash of the next entry is taken of these bytes.
QByteArray formatJournalEntry(const JournalEntry &entry);
// The line as it is appended: the entry and LF.
QByteArray formatJournalLine(const JournalEntry &entry);

// The longest line a reader takes: every record of a full day removed and
// added once more, with room to spare for the names. A longer line is damage.
inline constexpr qsizetype kMaxJournalLineBytes = 9 * 1024 * 1024;

// The entry a line holds, or why it holds none.
struct ParsedJournalEntry {
    std::optional<JournalEntry> entry;
    QString damage; // empty when the entry was read
};

// Reads one line, without its line end (a CR before the LF is taken as part
// of the line end and may be left on). Whatever the bytes, it returns: a
// line that is too long, not JSON, or an entry with a key missing or out of
// form is damage, said in words.
ParsedJournalEntry parseJournalEntry(QByteArrayView line);

} // namespace kv
