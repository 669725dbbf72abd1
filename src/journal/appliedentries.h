#pragma once

#include "journal/journalreader.h"

#include <QByteArray>
#include <QDateTime>
#include <optional>

namespace kv {

// The day file as a reader of its journal finds it.
struct DayFileFound {
    std::optional<QByteArray> hash;   // SHA-256 hex of its bytes; nothing without a file
    std::optional<QDateTime> changed; // its change time (ctime); nothing where none is known
};

// Whether a journal's last entry reached the day file.
enum class Reached {
    Yes,
    No,      // journaled, but the save never reached the day file (a crash or a failed save)
    Unknown, // the day file was changed after it, or is gone: it cannot be told
};

// The day file holds the entry's after-state: reached. Otherwise its change
// time decides, as no user can set it back: a file not changed since before
// the entry never got it; a file changed after the entry that holds the
// entry's before-state was put back (a restore from a backup), after the
// entry had reached it; any other later change, a missing file or no
// change time leave it unknown.
Reached lastEntryReached(const JournalEntry &entry, const DayFileFound &file);

// A journal line with whether its change reached the day file.
struct HistoryLine {
    JournalLine line;
    bool applied = false; // known to have reached it
    bool unknown = false; // whether it did cannot be told (`applied` is false)
};

// Gives a journal's lines in order, each entry with its applied flag: an
// entry is applied when the next entry starts from its after-state, or,
// for the last entry, as lastEntryReached() tells. An entry that was
// journaled but whose save never reached the day file (a crash or a failed
// save between the two) is not applied. One line is read ahead; an entry
// followed by a damaged line cannot be told applied and is given as unknown.
class AppliedEntries {
public:
    AppliedEntries(JournalReader &reader, DayFileFound dayFile);
    // `dayFileHash`: SHA-256 hex of the day file's bytes; nothing when
    // there is no day file. Its change time is not known.
    AppliedEntries(JournalReader &reader, std::optional<QByteArray> dayFileHash)
        : AppliedEntries(reader, DayFileFound{std::move(dayFileHash), std::nullopt})
    {
    }

    std::optional<HistoryLine> next();

    // Ends the journal, as it stood at an instant, before the first entry
    // made after it (taken in the journal's order). A first "outside"
    // entry of a history begun on an existing day file holds from the
    // beginning.
    void endAfter(const QDateTime &instant) { m_until = instant; }
    // The journal went on after the instant.
    bool endedEarly() const { return m_endedEarly; }
    // The entry the journal was ended before, once it ended early.
    const std::optional<JournalLine> &firstAfter() const { return m_firstAfter; }
    // The first entry's before-hash ("" when the day file was not there),
    // once that entry was read.
    const std::optional<QByteArray> &firstBefore() const { return m_firstBefore; }

private:
    JournalReader &m_reader;
    DayFileFound m_dayFile;
    std::optional<JournalLine> m_ahead;
    bool m_started = false;
    bool m_first = true;
    std::optional<QDateTime> m_until;
    bool m_endedEarly = false;
    std::optional<JournalLine> m_firstAfter;
    std::optional<QByteArray> m_firstBefore;
};

} // namespace kv
