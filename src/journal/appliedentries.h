#pragma once

#include "journal/journalreader.h"

#include <QByteArray>
#include <QDateTime>
#include <optional>

namespace kv {

// A journal line with whether its change reached the day file.
struct HistoryLine {
    JournalLine line;
    bool applied = false;
};

// Gives a journal's lines in order, each entry with its applied flag: an
// entry is applied when the next entry starts from its after-state, or,
// for the last entry, when the day file holds its after-state. An entry
// that was journaled but whose save never reached the day file (a crash
// or a failed save between the two) is not applied. One line is read
// ahead; an entry followed by a damaged line cannot be told applied and
// is given as not applied.
class AppliedEntries {
public:
    // `dayFileHash`: SHA-256 hex of the day file's bytes; nothing when
    // there is no day file.
    AppliedEntries(JournalReader &reader, std::optional<QByteArray> dayFileHash);

    std::optional<HistoryLine> next();

    // Ends the journal, as it stood at an instant, before the first entry
    // made after it (taken in the journal's order). A first "outside"
    // entry of a history begun on an existing day file holds from the
    // beginning.
    void endAfter(const QDateTime &instant) { m_until = instant; }
    // The journal went on after the instant.
    bool endedEarly() const { return m_endedEarly; }
    // The first entry's before-hash ("" when the day file was not there),
    // once that entry was read.
    const std::optional<QByteArray> &firstBefore() const { return m_firstBefore; }

private:
    JournalReader &m_reader;
    std::optional<QByteArray> m_dayFileHash;
    std::optional<JournalLine> m_ahead;
    bool m_started = false;
    bool m_first = true;
    std::optional<QDateTime> m_until;
    bool m_endedEarly = false;
    std::optional<QByteArray> m_firstBefore;
};

} // namespace kv
