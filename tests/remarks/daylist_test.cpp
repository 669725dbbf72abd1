#include "remarks/daylist.h"

#include "remarks/remark.h"
#include "support/records.h"

#include <gtest/gtest.h>

using namespace kv;
using namespace kv::test;

TEST(DayList, CarriedOverRowReadsPrevAndTwoBlanks)
{
    DayLog log;
    log.row(0) = CodeRow::nil();
    EXPECT_EQ(dayList(log).toStringList(), QStringList{QStringLiteral("PREV  nil")});
    EXPECT_EQ(dayListAsStrings(log), QStringList{QStringLiteral("PREV  nil")});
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
    EXPECT_EQ(dayList(log).toStringList(), expected);
    EXPECT_EQ(dayListAsStrings(log), expected);
    EXPECT_EQ(hhmm(1440), QStringLiteral("24:00"));
}

// A record may hold any minute its 16 bits hold; one before the day shows
// its minute in two digits after the sign.
TEST(DayList, MinutesOutsideTheDayKeepTwoDigitsAfterTheSign)
{
    const std::pair<int, const char *> cases[] = {
        {-1, "00:-01"}, {-59, "00:-59"}, {-60, "-1:00"},  {-61, "-1:-01"},  {-32768, "-546:-08"},
        {0, "00:00"},   {1441, "24:01"}, {5999, "99:59"}, {6000, "100:00"}, {32767, "546:07"},
    };
    for (const auto &[minute, text] : cases)
        EXPECT_EQ(hhmm(minute), QLatin1String(text)) << minute;
    const QStringList list = dayListAsStrings(DayLog({rec({1, 12, 15, 34}, -1)}));
    EXPECT_EQ(list.last(), QStringLiteral("00:-01 nil"));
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
    // Packed as the window keeps them, and a string apiece.
    for (const QStringList &lines : {dayList(log).toStringList(), dayListAsStrings(log)}) {
        ASSERT_EQ(lines.size(), 31);
        for (int r = 0; r <= log.count(); ++r)
            EXPECT_EQ(lines[r], dayListLine(log, r)) << "row " << r;
        EXPECT_NE(lines[1].mid(6), lines[2].mid(6));
        EXPECT_EQ(lines[4].mid(6), lines[1].mid(6));
    }

    // The packed lines, each told where its remark begins (in its bytes)
    // and the first line that ends in it, its own state's first row.
    const DayListLines listed = dayListLines(log);
    EXPECT_EQ(listed.lines, dayList(log));
    ASSERT_EQ(listed.sameRemarkAs.size(), std::size_t(listed.lines.size()));
    ASSERT_EQ(listed.remarkAt.size(), std::size_t(listed.lines.size()));
    for (int r = 0; r <= log.count(); ++r) {
        const auto remarkIn = [&](int row) {
            return QString::fromUtf8(listed.lines.utf8At(row).sliced(listed.remarkAt[std::size_t(row)]));
        };
        const int first = listed.sameRemarkAs[std::size_t(r)];
        EXPECT_EQ(remarkIn(r), remarkOf(log.row(r))) << "row " << r;
        EXPECT_EQ(remarkIn(first), remarkIn(r)) << "row " << r;
        const int firstOfState[] = {1, 0, 3}; // fog, fog with sky obscured (row 0), squall
        EXPECT_EQ(first, r == 0 ? 0 : firstOfState[(r - 1) % 3]) << "row " << r;
    }
}

// A day listed again after a change: whatever changed, the list is the one
// made from scratch, with the lines of unchanged rows taken from before.
TEST(DayList, ListedAgainAfterAChangeReadsAsListedAfresh)
{
    const CodeRow mist = rec({1, 12, 16, 34});
    const CodeRow rain = rec({3, 9, 43, 12, 15, 34});
    const CodeRow squall = rec({1, 12, 15, 37});
    const auto day = [](std::vector<CodeRow> records, const CodeRow &carried) {
        DayLog log(records);
        log.row(0) = carried;
        return log;
    };
    const DayLog before = day({at(mist, 60), at(rain, 120), at(squall, 180), at(mist, 240)}, CodeRow::nil());
    const struct {
        const char *change;
        DayLog after;
    } cases[] = {
        {"nothing", before},
        {"a record inserted between",
         day({at(mist, 60), at(rain, 120), at(mist, 150), at(squall, 180), at(mist, 240)}, CodeRow::nil())},
        {"a record added at the end",
         day({at(mist, 60), at(rain, 120), at(squall, 180), at(mist, 240), at(rain, 300)}, CodeRow::nil())},
        {"the first record removed", day({at(rain, 120), at(squall, 180), at(mist, 240)}, CodeRow::nil())},
        {"a record's codes changed",
         day({at(mist, 60), at(squall, 120), at(squall, 180), at(mist, 240)}, CodeRow::nil())},
        {"a record's minute changed",
         day({at(mist, 60), at(rain, 125), at(squall, 180), at(mist, 240)}, CodeRow::nil())},
        {"the carried-over state changed", day({at(mist, 60), at(rain, 120), at(squall, 180), at(mist, 240)}, rain)},
        {"the only record left is the last", day({at(mist, 240)}, CodeRow::nil())},
        {"no records", day({}, CodeRow::nil())},
        {"another day", day({at(squall, 10), at(mist, 20)}, squall)},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(dayListAfter(c.after, before, dayList(before)).toStringList(), dayListAsStrings(c.after)) << c.change;
        EXPECT_EQ(dayListAfter(before, c.after, dayList(c.after)).toStringList(), dayListAsStrings(before))
            << c.change << ", undone";
    }
    // Lines that are not the list of the day before are not taken.
    EXPECT_EQ(dayListAfter(before, before, dayList(cases[1].after)).toStringList(), dayListAsStrings(before));
}
