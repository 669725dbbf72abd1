/*
 * Turns two lists of a day's records into the rows taken out and the rows put in. The common
 * beginning and end are trimmed off, a forward search over the window left between them keeps a
 * snapshot of its state for each number of edits, and a walk back through the snapshots names the
 * edits. An empty trace means the search gave up, and the whole window is then given as changed.
 */
#include "journal/recorddiff.h"

#include <algorithm>

namespace kv {

namespace {

// Beyond this many records removed and added the search's memory would
// grow with the square of the change.
constexpr int kMaxEdits = 1000;

using Rows = std::vector<CodeRow>;

struct Window {
    int beforeStart;
    int beforeEnd;
    int afterStart;
    int afterEnd;
};

void takeEverything(const Rows &before, const Rows &after, const Window &w, RecordDiff &diff)
{
    for (int i = w.beforeStart; i < w.beforeEnd; ++i)
        diff.removed.push_back({i + 1, before[static_cast<std::size_t>(i)]});
    for (int j = w.afterStart; j < w.afterEnd; ++j)
        diff.added.push_back({j + 1, after[static_cast<std::size_t>(j)]});
}

// The furthest reaching paths of each number of edits d, kept so that the
// path can be walked back (Myers, "An O(ND) difference algorithm").
std::vector<std::vector<int>> searchPaths(const Rows &before, const Rows &after, const Window &w)
{
    const int n = w.beforeEnd - w.beforeStart;
    const int m = w.afterEnd - w.afterStart;
    // Diagonal k is x - y and can be negative; the spare slot at each end lets round 0 read
    // diagonal 1, whose 0 starts the path.
    const int offset = kMaxEdits + 1;
    std::vector<int> reach(static_cast<std::size_t>(2 * offset + 1), 0);
    std::vector<std::vector<int>> trace;
    for (int d = 0; d <= std::min(n + m, kMaxEdits); ++d) {
        // Taken before round d writes, so trace[d] is what d - 1 edits reached, the values
        // walkBack needs to repeat the same choice.
        trace.push_back(reach);
        // Steps of 2 leave the neighbouring diagonals as the previous round set them.
        for (int k = -d; k <= d; k += 2) {
            const auto at = [&](int diagonal) -> int & { return reach[static_cast<std::size_t>(diagonal + offset)]; };
            int x = (k == -d || (k != d && at(k - 1) < at(k + 1))) ? at(k + 1) : at(k - 1) + 1;
            int y = x - k;
            while (x < n && y < m &&
                   before[static_cast<std::size_t>(w.beforeStart + x)] ==
                       after[static_cast<std::size_t>(w.afterStart + y)]) {
                ++x;
                ++y;
            }
            at(k) = x;
            if (x >= n && y >= m) {
                // This extra snapshot makes the edit count trace.size() - 2, and keeps the trace
                // of two equal days from being empty.
                trace.push_back(reach);
                return trace;
            }
        }
    }
    return {}; // too many edits
}

void walkBack(const Rows &before, const Rows &after, const Window &w, const std::vector<std::vector<int>> &trace,
              RecordDiff &diff)
{
    const int offset = kMaxEdits + 1;
    int x = w.beforeEnd - w.beforeStart;
    int y = w.afterEnd - w.afterStart;
    // One record replaced gives d = 2: the addition is found first, from diagonal 1, then at d = 1
    // the removal, from diagonal 0.
    for (int d = static_cast<int>(trace.size()) - 2; d > 0; --d) {
        const std::vector<int> &reach = trace[static_cast<std::size_t>(d)];
        const auto at = [&](int diagonal) { return reach[static_cast<std::size_t>(diagonal + offset)]; };
        const int k = x - y;
        const bool down = k == -d || (k != d && at(k - 1) < at(k + 1));
        const int previousK = down ? k + 1 : k - 1;
        const int previousX = at(previousK);
        const int previousY = previousX - previousK;
        x = down ? previousX : previousX + 1;
        y = down ? previousY + 1 : previousY;
        if (down)
            diff.added.push_back({w.afterStart + y, after[static_cast<std::size_t>(w.afterStart + y - 1)]});
        else
            diff.removed.push_back({w.beforeStart + x, before[static_cast<std::size_t>(w.beforeStart + x - 1)]});
        x = previousX;
        y = previousY;
    }
    // The walk found the edits last to first; this puts the rows in ascending order.
    std::reverse(diff.removed.begin(), diff.removed.end());
    std::reverse(diff.added.begin(), diff.added.end());
}

} // namespace

RecordDiff diffRecords(const Rows &before, const Rows &after)
{
    Window w{0, static_cast<int>(before.size()), 0, static_cast<int>(after.size())};
    // Most saves change one record: the common beginning and end are set
    // aside first.
    while (w.beforeStart < w.beforeEnd && w.afterStart < w.afterEnd &&
           before[static_cast<std::size_t>(w.beforeStart)] == after[static_cast<std::size_t>(w.afterStart)]) {
        ++w.beforeStart;
        ++w.afterStart;
    }
    // Stopping at the trimmed start keeps a record from being matched twice: A A against A leaves
    // the second A as removed, row 2.
    while (w.beforeEnd > w.beforeStart && w.afterEnd > w.afterStart &&
           before[static_cast<std::size_t>(w.beforeEnd - 1)] == after[static_cast<std::size_t>(w.afterEnd - 1)]) {
        --w.beforeEnd;
        --w.afterEnd;
    }
    RecordDiff diff;
    const std::vector<std::vector<int>> trace = searchPaths(before, after, w);
    if (trace.empty())
        takeEverything(before, after, w, diff);
    else
        walkBack(before, after, w, trace, diff);
    return diff;
}

} // namespace kv
