// The notation of the rule tables.

#include "codes/condition.h"
#include "support/records.h"

#include <gtest/gtest.h>
#include <random>
#include <stdexcept>

using namespace kv;
using namespace kv::test;

namespace {

// Parses the condition anew for each check, so a malformed one throws here instead of giving
// false. The default context serves the conditions that name no CF or RT.
bool holds(const char *condition, const CodeRow &row, RuleContext context = {})
{
    return Condition::parse(condition).holds(RowBits::of(row), context);
}

} // namespace

TEST(Condition, TermsAlternativesAndFlags)
{
    EXPECT_TRUE(holds("42, no 41", rec({42})));
    EXPECT_FALSE(holds("42, no 41", rec({42, 41})));
    EXPECT_FALSE(holds("42, no 41", rec({43})));
    EXPECT_TRUE(holds("(44 or 38), no 41", rec({38})));
    EXPECT_FALSE(holds("(44 or 38), no 41", rec({43})));
    // ((42, no 50) or 45): drizzle that is not freezing, or snow grains.
    EXPECT_TRUE(holds("((42, no 50) or 45), no 14", rec({42})));
    // 50 rules out the first alternative and 45 is not set, so neither is met; in the next check
    // 45 alone is enough.
    EXPECT_FALSE(holds("((42, no 50) or 45), no 14", rec({42, 50})));
    EXPECT_TRUE(holds("((42, no 50) or 45), no 14", rec({42, 50, 45})));
    EXPECT_FALSE(holds("((42, no 50) or 45), no 14", rec({45, 14})));
    EXPECT_TRUE(holds("43, CF 1, RT 0", rec({43}), {1, 0}));
    EXPECT_FALSE(holds("43, CF 1, RT 0", rec({43}), {0, 0}));
    EXPECT_FALSE(holds("43, CF 1, RT 0", rec({43}), {1, 1}));
    EXPECT_TRUE(holds("(9 or 10 or 11), 94", rec({11, 94})));
}

// A position holding 2 counts as neither set nor clear, so "41" and "no 41" are both false: one is
// not the negation of the other.
TEST(Condition, DigitsOtherThanZeroAndOneMeetNeitherTerm)
{
    CodeRow row = rec({43});
    row[41] = 2;
    EXPECT_FALSE(holds("43, 41", row));
    EXPECT_FALSE(holds("43, no 41", row));
    EXPECT_FALSE(holds("(41 or 44)", row));
}

TEST(Condition, MistypedTablesFailAtOnce)
{
    // Alternatives need their brackets, a comma must be followed by a term, and positions outside
    // the codes, such as 0 and 95, are refused.
    for (const char *bad :
         {"", "42,", "(42 or 43", "42 43", "no", "95", "0", "CF 2", "RT", "42 or 43", "nope 4", "(42, or 43)"}) {
        EXPECT_THROW(Condition::parse(bad), std::invalid_argument) << bad;
    }
}

TEST(FigureList, ListsAndRanges)
{
    EXPECT_EQ(parseFigureList(""), std::vector<int>{});
    EXPECT_EQ(parseFigureList("22"), std::vector<int>{22});
    EXPECT_EQ(parseFigureList("68..72, 78"), (std::vector<int>{68, 69, 70, 71, 72, 78}));
    // 95 and 96 are valid figures here, though a condition refuses 95 as a position.
    EXPECT_EQ(parseFigureList("17, 95, 96"), (std::vector<int>{17, 95, 96}));
    EXPECT_THROW(parseFigureList("75..68"), std::invalid_argument);
    EXPECT_THROW(parseFigureList("17 95"), std::invalid_argument);
}

TEST(RowBits, AgreeWithTheStoredDigitsAtEveryPosition)
{
    std::mt19937 random(94);
    std::uniform_int_distribution<int> digit(0, 3);
    for (int trial = 0; trial < 200; ++trial) {
        CodeRow row;
        for (int p = 0; p <= kMinutePos; ++p)
            row[p] = static_cast<qint16>(p == kMinutePos ? trial * 7 : digit(random));
        const RowBits bits = RowBits::of(row);
        // Positions outside the codes must be in neither set, whatever the row holds. Testing code
        // first keeps row[p] from being read at those positions.
        for (int p = 0; p < 128; ++p) {
            const bool code = p >= kFirstCode && p <= kLastCode;
            ASSERT_EQ(bits.ones.has(p), code && row[p] == 1) << "position " << p;
            ASSERT_EQ(bits.zeros.has(p), code && row[p] == 0) << "position " << p;
        }
    }
}
