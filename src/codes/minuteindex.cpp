#include "codes/minuteindex.h"

#include <algorithm>

namespace kv {

namespace {

template <typename Entry> bool earlier(const Entry &entry, int minute)
{
    return entry.minute < minute;
}

template <typename Entry> bool later(int minute, const Entry &entry)
{
    return minute < entry.minute;
}

} // namespace

MinuteIndex::MinuteIndex(const DayLog &log) : m_log(&log)
{
    const int count = log.count();
    m_bits.reserve(static_cast<std::size_t>(count) + 1);
    for (int r = 0; r <= count; ++r)
        m_bits.push_back(RowBits::of(log.row(r)));

    m_byMinute.reserve(static_cast<std::size_t>(count));
    for (int r = 1; r <= count; ++r)
        m_byMinute.push_back({log.row(r).minute(), r, windowRow(r)});
    const auto byMinute = [](const Entry &a, const Entry &b) { return a.minute < b.minute; };
    // Day files are kept in minute order; only a damaged one needs sorting.
    // The sort is stable, so equal minutes keep their row order.
    if (!std::is_sorted(m_byMinute.begin(), m_byMinute.end(), byMinute))
        std::stable_sort(m_byMinute.begin(), m_byMinute.end(), byMinute);
}

std::optional<int> MinuteIndex::recordInForce(int minute, int lowestRow, bool stopAtMinuteZero) const
{
    std::optional<int> found;
    int foundMinute = 0;
    // The last record at the latest minute not after `minute`.
    const auto after = std::upper_bound(m_byMinute.begin(), m_byMinute.end(), minute, later<Entry>);
    if (after != m_byMinute.begin()) {
        const Entry &entry = *(after - 1);
        if (!stopAtMinuteZero || entry.minute >= 0) {
            found = entry.row;
            foundMinute = entry.minute;
        }
    }
    // The carried-over row 0 is in force only until a record takes over,
    // and a record at its own minute takes over at once.
    if (lowestRow == 0) {
        const int m0 = m_log->row(0).minute();
        if (m0 <= minute && (!stopAtMinuteZero || m0 >= 0) && (!found || m0 > foundMinute))
            found = 0;
    }
    return found;
}

void MinuteIndex::appendStamped(int oldest, int newest, RecentRows &out) const
{
    if (oldest > newest)
        return;
    const auto first = std::lower_bound(m_byMinute.begin(), m_byMinute.end(), oldest, earlier<Entry>);
    const auto last = std::upper_bound(first, m_byMinute.end(), newest, later<Entry>);
    out.reserve(out.size() + static_cast<std::size_t>(last - first) + 1);
    auto groupEnd = last;
    while (groupEnd != first) {
        auto groupBegin = groupEnd - 1;
        const int m = groupBegin->minute;
        while (groupBegin != first && (groupBegin - 1)->minute == m)
            --groupBegin;
        for (auto it = groupBegin; it != groupEnd; ++it)
            out.push_back(it->window);
        groupEnd = groupBegin;
    }
}

bool MinuteIndex::stampedAt(int minute) const
{
    const auto it = std::lower_bound(m_byMinute.begin(), m_byMinute.end(), minute, earlier<Entry>);
    return it != m_byMinute.end() && it->minute == minute;
}

} // namespace kv
