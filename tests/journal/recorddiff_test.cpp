// The records a change removed and added, as the day's journal keeps them:
// the fewest, each at its row before resp. after the change, and together
// exactly the change.

#include "journal/journalreplay.h"
#include "journal/recorddiff.h"
#include "support/records.h"

#include <gtest/gtest.h>
#include <random>

using namespace kv;
using namespace kv::test;
using namespace kv::test::samples;

namespace {

// Rows are counted from 1: removedRows in before, addedRows in after. Putting kRain ahead of
// {kFog, kSquall} therefore gives just addedRows {1}, although each later record also moves down a
// row.
struct DiffCase {
    const char *name;
    std::vector<CodeRow> before;
    std::vector<CodeRow> after;
    std::vector<int> removedRows;
    std::vector<int> addedRows;
};

std::vector<int> rowsOf(const std::vector<JournalRecord> &records)
{
    std::vector<int> rows;
    for (const JournalRecord &r : records)
        rows.push_back(r.row);
    return rows;
}

// The records a change leaves when its removed and added records are replayed.
std::vector<CodeRow> replayed(std::vector<CodeRow> records, const RecordDiff &diff)
{
    // Only the removed and added records are filled in; the entry's other fields keep their
    // defaults. A refusal by applyChange is recorded as a failure and the records are still
    // returned, so the caller's comparison runs as well.
    JournalEntry entry;
    entry.removed = diff.removed;
    entry.added = diff.added;
    if (const std::optional<QString> why = applyChange(records, entry))
        ADD_FAILURE() << why->toStdString();
    return records;
}

// The length of the longest common subsequence; despite the name, its records need not be
// adjacent. length[i][j] covers the first i records of a and the first j of b, and the extra row
// and column of zeros stand for an empty beginning. {kRain, kFog, kSquall} against {kRain,
// kSquall} gives 2.
int longestCommonRun(const std::vector<CodeRow> &a, const std::vector<CodeRow> &b)
{
    std::vector<std::vector<int>> length(a.size() + 1, std::vector<int>(b.size() + 1, 0));
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j)
            length[i][j] = a[i - 1] == b[j - 1] ? length[i - 1][j - 1] + 1
                                                : std::max(length[i - 1][j], length[i][j - 1]);
    }
    return length[a.size()][b.size()];
}

const CodeRow kRainLater = at(kRain, "10:00");
const CodeRow kSquallEarly = at(kSquall, "07:00");

} // namespace

TEST(RecordDiff, EachKindOfChangeRemovesAndAddsOnlyWhatItChanged)
{
    // Removed rows are not renumbered as earlier ones go: the repeats at rows 2 and 4 are expected
    // as {2, 4}, not {2, 3}.
    const DiffCase cases[] = {
        {"nothing changed", {kRain, kFog}, {kRain, kFog}, {}, {}},
        {"a record added last", {kRain, kFog}, {kRain, kFog, kSquall}, {}, {3}},
        {"a record inserted first", {kFog, kSquall}, {kRain, kFog, kSquall}, {}, {1}},
        {"a record deleted", {kRain, kFog, kSquall}, {kRain, kSquall}, {2}, {}},
        {"codes changed at row 2", {kRain, kFog, kSquall}, {kRain, at(kMist, "08:00"), kSquall}, {2}, {2}},
        {"the same codes at another minute", {kRain, kFog}, {kRainLater, kFog}, {1}, {1}},
        {"a record moved before another", {kRain, kFog, kSquall}, {kRain, kSquallEarly, kFog}, {3}, {2}},
        {"every record removed", {kRain, kFog}, {}, {1, 2}, {}},
        {"every record of a file as found", {}, {kRain, kFog}, {}, {1, 2}},
        {"repeats removed at once",
         {kRain, at(kRain, 400), kFog, at(kFog, 500), kSquall},
         {kRain, kFog, kSquall},
         {2, 4},
         {}},
    };
    for (const DiffCase &c : cases) {
        SCOPED_TRACE(c.name);
        const RecordDiff diff = diffRecords(c.before, c.after);
        EXPECT_EQ(rowsOf(diff.removed), c.removedRows);
        EXPECT_EQ(rowsOf(diff.added), c.addedRows);
        // Row numbers do not tell which records were stored, so the replay checks their contents
        // too.
        EXPECT_EQ(replayed(c.before, diff), c.after);
    }
}

TEST(RecordDiff, RandomDaysGiveTheSmallestDifferenceThatReplaysExactly)
{
    // Five kinds in up to 11 records make repeats common, so several smallest differences may
    // exist. That is why the size is checked below and not the rows.
    const std::vector<CodeRow> kinds = {kRain, kFog, kSquall, kMist, kRainLater};
    // A fixed seed gives the same days on each run, so a reported case number can be reproduced.
    std::mt19937 random(20261225);
    const auto day = [&] {
        std::vector<CodeRow> records(random() % 12);
        for (CodeRow &r : records)
            r = kinds[random() % kinds.size()];
        return records;
    };
    for (int i = 0; i < 2000; ++i) {
        const std::vector<CodeRow> before = day();
        const std::vector<CodeRow> after = day();
        const RecordDiff diff = diffRecords(before, after);
        ASSERT_EQ(replayed(before, diff), after) << "case " << i;
        // Each record outside the common subsequence is removed or added once. With 3 records
        // before, 2 after and 2 in common, that leaves 3 + 2 - 2 * 2 = 1.
        ASSERT_EQ(diff.removed.size() + diff.added.size(),
                  before.size() + after.size() - 2 * static_cast<std::size_t>(longestCommonRun(before, after)))
            << "case " << i;
    }
}

TEST(RecordDiff, FullDaysAreDiffedQuicklyAndStillReplay)
{
    std::vector<CodeRow> before;
    // The last code repeats every 80 records and the minute every 1440, so equal records lie 1440
    // rows apart.
    for (int m = 0; m < 5000; ++m)
        before.push_back(rec({1, 12, 15, 34, 2 + m % 80}, m % 1440));
    std::vector<CodeRow> few = before;
    // One record deleted, one replaced and one inserted: 1 + 2 + 1 = 4 records in the difference.
    few.erase(few.begin() + 100);
    few[2500] = kFog;
    few.insert(few.begin() + 4000, kSquall);
    const RecordDiff small = diffRecords(before, few);
    EXPECT_EQ(small.removed.size() + small.added.size(), 4u);
    EXPECT_EQ(replayed(before, small), few);

    // Every record different: more than the search follows, so everything
    // between the common ends goes and comes again.
    std::vector<CodeRow> other;
    // Seven codes here against five in before, so no two records are equal and the common ends are
    // empty.
    for (int m = 0; m < 3000; ++m)
        other.push_back(rec({3, 9, 43, 12, 15, 34, 50 + m % 30}, m % 1440));
    const RecordDiff all = diffRecords(before, other);
    EXPECT_EQ(all.removed.size(), before.size());
    EXPECT_EQ(all.added.size(), other.size());
    EXPECT_EQ(replayed(before, all), other);
}
