#include "remarks/daylist.h"

#include "support/records.h"

#include <gtest/gtest.h>

using namespace kv;
using namespace kv::test;

TEST(DayList, CarriedOverRowReadsPrevAndTwoBlanks)
{
    DayLog log;
    log.row(0) = CodeRow::nil();
    EXPECT_EQ(dayList(log), QStringList{QStringLiteral("PREV  nil")});
}

TEST(DayList, RecordsReadTheirTimeAndRemark)
{
    DayLog log({rec({3, 9, 43, 12, 15, 34}, "10:05"), rec({1, 12, 15, 34}, 0), rec({1, 12, 15, 34}, 1439)});
    log.row(0) = CodeRow::nil();
    const QStringList expected = {
        QStringLiteral("PREV  nil"),
        QStringLiteral("10:05 moderate rain"),
        QStringLiteral("00:00 nil"),
        QStringLiteral("23:59 nil"),
    };
    EXPECT_EQ(dayList(log), expected);
    EXPECT_EQ(hhmm(1440), QStringLiteral("24:00"));
}

// A day that comes back to its states: every line is the line of its own
// row, also where two states differ only in their last codes.
TEST(DayList, StatesThatComeBackReadAsTheirOwnRows)
{
    const std::initializer_list<int> fog = {1, 12, 20, 40, 34};
    const std::initializer_list<int> fogSkyObscured = {1, 12, 20, 40, 88, 34};
    const std::initializer_list<int> squall = {1, 12, 15, 37};
    std::vector<CodeRow> records;
    for (int i = 0; i < 30; ++i)
        records.push_back(rec(i % 3 == 0 ? fog : i % 3 == 1 ? fogSkyObscured : squall, 10 * i));
    DayLog log(records);
    log.row(0) = rec(fogSkyObscured);
    const QStringList lines = dayList(log);
    ASSERT_EQ(lines.size(), 31);
    for (int r = 0; r <= log.count(); ++r)
        EXPECT_EQ(lines[r], dayListLine(log, r)) << "row " << r;
    EXPECT_NE(lines[1].mid(6), lines[2].mid(6));
    EXPECT_EQ(lines[4].mid(6), lines[1].mid(6));
}
