#include "journal/appliedentries.h"

#include <utility>

namespace kv {

Reached lastEntryReached(const JournalEntry &entry, const DayFileFound &file)
{
    if (file.hash ? *file.hash == entry.after : entry.after.isEmpty())
        return Reached::Yes;
    if (!file.hash || !file.changed)
        return Reached::Unknown;
    // Both times count milliseconds; within the entry's own millisecond
    // the order cannot be told.
    if (*file.changed < entry.time)
        return Reached::No; // untouched since before the entry: a replace would have changed it
    if (*file.changed > entry.time && *file.hash == entry.before)
        return Reached::Yes; // put back as it was before the entry, after the entry reached it
    return Reached::Unknown;
}

AppliedEntries::AppliedEntries(JournalReader &reader, DayFileFound dayFile)
    : m_reader(reader), m_dayFile(std::move(dayFile))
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
    HistoryLine current{std::move(*m_ahead), false, false};
    m_ahead = m_reader.next();
    if (const std::optional<JournalEntry> &entry = current.line.entry) {
        if (m_ahead && m_ahead->entry) {
            current.applied = m_ahead->entry->before == entry->after;
        } else if (m_ahead) {
            current.unknown = true; // the next line holds no entry to tell by
        } else {
            const Reached reached = lastEntryReached(*entry, m_dayFile);
            current.applied = reached == Reached::Yes;
            current.unknown = reached == Reached::Unknown;
        }
    }
    const bool first = std::exchange(m_first, false);
    if (first && current.line.entry)
        m_firstBefore = current.line.entry->before;
    if (m_until && current.line.entry && current.line.entry->time > *m_until) {
        const JournalEntry &entry = *current.line.entry;
        if (!(first && entry.kind == JournalKind::Outside && entry.before.isEmpty())) {
            m_endedEarly = true;
            m_firstAfter = std::move(current.line);
            return std::nullopt;
        }
    }
    return current;
}

} // namespace kv
