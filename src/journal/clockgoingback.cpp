/*
 * Compares each entry's time with the entry last passed in, so lines must come in journal order.
 */
#include "journal/clockgoingback.h"

namespace kv {

std::optional<QString> ClockGoingBack::noteOn(const JournalLine &line)
{
    if (!line.entry)
        return std::nullopt;
    std::optional<QString> note;
    if (m_previousEntry != 0 && line.entry->time < m_previousTime) {
        note = QStringLiteral("entry %1 (%2) is earlier than entry %3 before it (%4): the clock went back between them")
                   .arg(line.line)
                   .arg(journalTimeText(line.entry->time))
                   .arg(m_previousEntry)
                   .arg(journalTimeText(m_previousTime));
    }
    // Moves on even after a step back: times 10:00, 09:00, 09:30 give one note, not two.
    m_previousEntry = line.line;
    m_previousTime = line.entry->time;
    return note;
}

} // namespace kv
