#include "codes/minuteindex.h"

#include <algorithm>
#include <numeric>

namespace kv {

MinuteIndex::MinuteIndex(const DayLog &log) : m_log(&log)
{
    const int count = log.count();
    m_bits.reserve(static_cast<std::size_t>(count) + 1);
    for (int r = 0; r <= count; ++r)
        m_bits.push_back(RowBits::of(log.row(r)));

    m_byMinute.resize(static_cast<std::size_t>(count));
    std::iota(m_byMinute.begin(), m_byMinute.end(), 1);
    const auto earlier = [this](int a, int b) { return minuteOf(a) < minuteOf(b); };
    // Day files are kept in minute order; only a damaged one needs sorting.
    // The sort is stable, so equal minutes keep their row order.
    if (!std::is_sorted(m_byMinute.begin(), m_byMinute.end(), earlier))
        std::stable_sort(m_byMinute.begin(), m_byMinute.end(), earlier);
}

WindowRow MinuteIndex::windowRow(int r) const
{
    return {&m_log->row(r), &m_bits[static_cast<std::size_t>(r)]};
}

std::optional<int> MinuteIndex::inforce(int minute, int lowestRow, bool stopAtMinuteZero) const
{
    std::optional<int> found;
    // The last record at the latest minute not after `minute`.
    const auto after = std::upper_bound(m_byMinute.begin(), m_byMinute.end(), minute,
                                        [this](int m, int r) { return m < minuteOf(r); });
    if (after != m_byMinute.begin()) {
        const int r = *(after - 1);
        if (!stopAtMinuteZero || minuteOf(r) >= 0)
            found = r;
    }
    // The carried-over row 0 is in force only until a record takes over,
    // and a record at its own minute takes over at once.
    if (lowestRow == 0) {
        const int m0 = minuteOf(0);
        if (m0 <= minute && (!stopAtMinuteZero || m0 >= 0) && (!found || m0 > minuteOf(*found)))
            found = 0;
    }
    return found;
}

void MinuteIndex::appendStamped(int oldest, int newest, RecentRows &out) const
{
    if (oldest > newest)
        return;
    const auto first = std::lower_bound(m_byMinute.begin(), m_byMinute.end(), oldest,
                                        [this](int r, int m) { return minuteOf(r) < m; });
    const auto last = std::upper_bound(first, m_byMinute.end(), newest,
                                       [this](int m, int r) { return m < minuteOf(r); });
    auto groupEnd = last;
    while (groupEnd != first) {
        auto groupBegin = groupEnd - 1;
        const int m = minuteOf(*groupBegin);
        while (groupBegin != first && minuteOf(*(groupBegin - 1)) == m)
            --groupBegin;
        for (auto it = groupBegin; it != groupEnd; ++it)
            out.push_back(windowRow(*it));
        groupEnd = groupBegin;
    }
}

bool MinuteIndex::stampedAt(int minute) const
{
    const auto it = std::lower_bound(m_byMinute.begin(), m_byMinute.end(), minute,
                                     [this](int r, int m) { return minuteOf(r) < m; });
    return it != m_byMinute.end() && minuteOf(*it) == minute;
}

} // namespace kv
