#pragma once

#include "record/coderow.h"
#include "journal/appliedentries.h"
#include "journal/journalreader.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace kv {

// Applies one change to the day's records: takes out the removed records at
// their rows before the change, then puts in the added ones at their rows
// after it. Returns why the change does not fit the records (a removed
// record that is not at its row, a row outside the day), or nothing; the
// records are left as they were then.
std::optional<QString> applyChange(std::vector<CodeRow> &records, const JournalEntry &entry);

// The first entry of a journal that does not hold, or none.
struct JournalFault {
    int entry = 0;  // counted from 1, as the lines
    QDateTime time; // invalid for a line that holds no entry
    QString reason;
    bool noEntry = false; // the line holds no entry: `entry` is only its line number
};

// Checks a day's journal against its day file: every entry chained to the
// line before by its "prev" hash and starting from the state the entries
// before it left; replaying the applied entries from the first entry's
// before-state gives each one's after-state; and the day file holds the
// state the last applied entry left. A torn last line and a last entry
// that never reached the day file are not faults.
// `dayFile`: the day file's hash, nothing without one, and its change time.
// With `asOf`, the journal as it stood then: the entries up to the first
// one made after it, and the day file only when there is none and the file
// has not changed since (its change time not later).
std::optional<JournalFault> verifyJournal(JournalReader &reader, const DayFileFound &dayFile,
                                          const std::optional<QDateTime> &asOf = std::nullopt);
// The same without the day file's change time.
inline std::optional<JournalFault> verifyJournal(JournalReader &reader, const std::optional<QByteArray> &dayFileHash,
                                                 const std::optional<QDateTime> &asOf = std::nullopt)
{
    return verifyJournal(reader, DayFileFound{dayFileHash, std::nullopt}, asOf);
}

// The day as it stood at an instant, worked out from its journal.
struct DayAsOf {
    enum class Source {
        FileAsItStands, // no change after the instant: the day file is as it was then
        Replayed,       // `records` after the applied changes made by then
        NoFile,         // the day file was not made yet
        Damaged,        // the day file was damaged: it held the bytes a damaged-cut kept
    };
    Source source = Source::FileAsItStands;
    std::vector<CodeRow> records;
    // Damaged: the damaged-cut entry's line, the kept copy's file name (in
    // the day file's directory) and the SHA-256 hex of the bytes it keeps.
    int cutLine = 0;
    QString keptCopy;
    QByteArray keptHash;
};

// The state after every applied change made at or before `instant`, taken
// in the journal's order up to the first entry made after it. A last change
// whose outcome cannot be told is taken as made, and a day file changed
// after the instant (its change time later, its bytes not the journal's)
// stood then as the journal leaves it. A first "outside" entry of a history
// begun on an existing file holds from the beginning. Throws LogError naming
// the journal's line when a line is damaged or a change does not fit.
DayAsOf dayAsOf(JournalReader &reader, const QString &journalPath, const QDateTime &instant,
                const DayFileFound &dayFile);

} // namespace kv
