#include "journal/appliedentries.h"

#include <utility>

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
    if (!m_ahead || m_endedEarly)
        return std::nullopt;
    HistoryLine current{std::move(*m_ahead), false};
    m_ahead = m_reader.next();
    if (const std::optional<JournalEntry> &entry = current.line.entry) {
        if (m_ahead)
            current.applied = m_ahead->entry && m_ahead->entry->before == entry->after;
        else
            current.applied = m_dayFileHash && *m_dayFileHash == entry->after;
    }
    const bool first = std::exchange(m_first, false);
    if (first && current.line.entry)
        m_firstBefore = current.line.entry->before;
    if (m_until && current.line.entry && current.line.entry->time > *m_until) {
        const JournalEntry &entry = *current.line.entry;
        if (!(first && entry.kind == JournalKind::Outside && entry.before.isEmpty())) {
            m_endedEarly = true;
            return std::nullopt;
        }
    }
    return current;
}

} // namespace kv
