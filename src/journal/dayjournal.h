#pragma once

#include "record/clock.h"
#include "record/coderow.h"
#include "journal/journalentry.h"
#include "dayfile/dayfileformat.h"
#include "files/stationfiles.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace kv {

// Who changes the day files, stamped on every journal entry: the program's
// name and the clock it runs on (the system's clock when none is given).
// The account and host names come from the system.
struct JournalAuthor {
    const Clock *clock = nullptr;
    QString program;
};

// The change about to be made to a day file.
struct DayFileChange {
    JournalKind kind = JournalKind::Changed;
    std::vector<CodeRow> records; // what the file holds after it
    QByteArray bytes;             // the file's bytes after it
    QString kept;                 // damaged-cut: the kept copy's file name
    QByteArray bytesHash;         // the bytes' SHA-256 hex, when already taken
};

// The day file as a change finds it: its bytes' hash ("" without a file)
// and the records a reader takes from it.
struct FoundDay {
    QByteArray hash;
    std::vector<CodeRow> records;
    std::optional<QDateTime> changed; // its change time, taken after the bytes
};

// The records of a day file read a piece at a time, and the SHA-256 hex of
// all its bytes (also those past the records the reader takes).
ParsedDayFile parseDayFileHashing(const ByteSource &source, QByteArray &hashHex);

// Reads and hashes the day file as it stands.
FoundDay findDay(const StationFiles &files, const QString &dayFilePath);

// The end of a day's journal as the next entry meets it, with the journal's
// stamp when it was last read or written: while the journal keeps that
// stamp, the next entry is built from this alone, however long the journal
// is; a journal changed meanwhile is read again (its end only).
struct JournalTail {
    bool read = false; // false: nothing known yet, the journal is read
    bool exists = false;
    FileStamp stamp;
    qint64 wholeLinesEnd = 0; // where the next line goes (a torn last line is cut)
    bool hasEntry = false;    // the journal's last whole line holds an entry
    QByteArray lastBefore;    // that entry's hashes
    QByteArray lastAfter;
    QDateTime lastTime;      // and its time
    QByteArray lastLineHash; // that line's hash, the next entry's "prev"

    // That entry as far as the tail knows it: its hashes and time.
    JournalEntry lastEntry() const
    {
        JournalEntry entry;
        entry.before = lastBefore;
        entry.after = lastAfter;
        entry.time = lastTime;
        return entry;
    }
};

// Appends to the day file's journal, and syncs, the entries of a change
// before the day file is touched: first an "outside" entry when the file
// no longer holds what its journal last left in it (changed by something
// else), or when a history begins on a file that holds records; then the
// change's own entry, its records removed and added worked out from the
// file as it was found. Throws LogError when the journal cannot be written
// or its last whole line holds no entry (it is never cut: only a last line
// without its line end is a torn one); the day file must then be left alone.
// `found`: the day file as it stands; `tail`: what is known of the
// journal's end, brought up to date.
void journalChange(const StationFiles &files, const QString &dayFilePath, const JournalAuthor &author,
                   const FoundDay &found, const DayFileChange &change, JournalTail &tail);
// The same, with the day file and the journal read as they stand.
void journalChange(const StationFiles &files, const QString &dayFilePath, const JournalAuthor &author,
                   const DayFileChange &change);

} // namespace kv
