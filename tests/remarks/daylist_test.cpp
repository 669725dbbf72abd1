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
