/*
 * Pairs each journal line with the one read after it to tell whether its change took hold; the
 * last entry is compared with the day file's hash instead.
 */
#include "log/appliedentries.h"

namespace kv {

AppliedEntries::AppliedEntries(JournalReader &reader, std::optional<QByteArray> dayFileHash)
    : m_reader(reader), m_dayFileHash(std::move(dayFileHash))
{
}

std::optional<HistoryLine> AppliedEntries::next()
{
    if (!m_started) {
        m_ahead = m_reader.next();
        m_started = true;
    }
    if (!m_ahead)
        return std::nullopt;
    HistoryLine current{std::move(*m_ahead), false};
    // Refills the look-ahead just moved from, before the comparison needs it.
    m_ahead = m_reader.next();
    if (const std::optional<JournalEntry> &entry = current.line.entry) {
        if (m_ahead)
            current.applied = m_ahead->entry && m_ahead->entry->before == entry->after;
        else
            current.applied = m_dayFileHash && *m_dayFileHash == entry->after;
    }
    return current;
}

} // namespace kv
