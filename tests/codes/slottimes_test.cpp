// Slots of the day, their time texts, and the lines of the two lists.

#include "codes/codeslines.h"
#include "codes/slottimes.h"
#include "codesfixture.h"

#include <gtest/gtest.h>

using namespace kv;
using namespace kv::test;

namespace {

// Qt::UTC is given outright because the slots are UTC; in local time the tested minutes would
// shift with the time zone of the machine.
FixedClock clockAt(const QDate &date, int hour, int minute)
{
    return FixedClock(QDateTime(date, QTime(hour, minute), Qt::UTC));
}

} // namespace

// Both functions take minutes since midnight: 390 is 6 * 60 + 30, so 06:30. Minute 1440 stays
// 24:00 and does not become 00:00, which keeps the last slot of a day apart from the first. The
// trailing blanks are part of the text.
TEST(SlotTimes, TimeTexts)
{
    EXPECT_EQ(metarTimeText(0), QStringLiteral("00:00 "));
    EXPECT_EQ(metarTimeText(390), QStringLiteral("06:30 "));
    EXPECT_EQ(metarTimeText(1440), QStringLiteral("24:00 "));
    EXPECT_EQ(synopTimeText(0), QStringLiteral("02  00:00  "));
    EXPECT_EQ(synopTimeText(360), QStringLiteral("08  06:00  "));
    EXPECT_EQ(synopTimeText(390), QStringLiteral("    06:30  "));
    // On full hours the first column is the UTC hour plus two, modulo 24: 21 + 2 = 23, while 24 +
    // 2 = 26 gives 02. A half hour leaves blanks of the same width.
    EXPECT_EQ(synopTimeText(1260), QStringLiteral("23  21:00  "));
    EXPECT_EQ(synopTimeText(1320), QStringLiteral("00  22:00  ")); // local hour wraps
    EXPECT_EQ(synopTimeText(1380), QStringLiteral("01  23:00  "));
    EXPECT_EQ(synopTimeText(1440), QStringLiteral("02  24:00  "));
}

TEST(SlotTimes, TodayEndsAtTheNextHalfHourMark)
{
    const QDate today = fixtureDate();
    struct Case {
        int hour, minute;
        std::size_t slots;
        const char *last;
    };
    // The last mark lies strictly after now: 10:29 ends at 10:30, but 10:30 itself ends at 11:00.
    // With 00:00 counted, the slots number last / 30 + 1, here 630 / 30 + 1 = 22.
    const Case cases[] = {
        {0, 0, 2, "00:30"},    {0, 10, 2, "00:30"},   {10, 15, 22, "10:30"},
        {10, 29, 22, "10:30"}, {10, 30, 23, "11:00"}, {23, 59, 49, "24:00"},
    };
    DayFixture day;
    for (const Case &c : cases) {
        const FixedClock clock = clockAt(today, c.hour, c.minute);
        const CodesTables tables = makeCodes(day.loaded(), clock);
        // Fatal, because back() below needs a list that is not empty.
        ASSERT_EQ(tables.metar.size(), c.slots) << c.hour << ":" << c.minute;
        ASSERT_EQ(tables.synop.size(), c.slots) << c.hour << ":" << c.minute;
        EXPECT_EQ(tables.metar.back().minute, minuteOf(c.last));
        EXPECT_EQ(tables.synop.back().minute, minuteOf(c.last));
    }
    // A past day always has the 49 slots 00:00..24:00, whatever the time.
    const FixedClock tomorrow = clockAt(today.addDays(1), 0, 5);
    const CodesTables past = makeCodes(day.loaded(), tomorrow);
    ASSERT_EQ(past.metar.size(), 49u);
    EXPECT_EQ(past.metar.back().time, QStringLiteral("24:00 "));
    EXPECT_EQ(slotSpan(today, tomorrow), 1440);
    // The span of today reaches 30 minutes past now: 10:15 is minute 615, plus 30 is 645. The last
    // multiple of 30 within it is 630, the 10:30 mark of the table above.
    EXPECT_EQ(slotSpan(today, clockAt(today, 10, 15)), 645);
}

TEST(CodesLines, HeadingsAndFixedColumns)
{
    DayFixture day;
    // Row 0 of either list is the heading and row 1 + n the slot at n * 30 minutes, so 1 + 14 is
    // 07:00. The 08:20 record is in force at 08:30 and has enough groups to run past column 30.
    day.today = {
        rec({3, 9, 43}, "06:40"),   rec({1, 12, 15, 34}, "06:45"),
        rec({14, 16, 70}, "07:40"), rec({3, 10, 41, 48, 49, 47, 44, 14, 24, 69, 70, 89, 87, 35}, "08:10"),
        rec({21, 64, 70}, "08:15"), rec({3, 10, 41, 48, 49, 47, 44, 14, 24, 69, 70, 89, 87, 35, 36, 37}, "08:20")};
    const CodesTables tables = codesOf(day);
    const QStringList metar = metarLines(tables);
    const QStringList synop = synopLines(tables);
    ASSERT_EQ(metar.size(), 50);
    ASSERT_EQ(synop.size(), 50);

    EXPECT_EQ(metar[0], QStringLiteral("UTC    w'w'                   REw'w'"));
    EXPECT_EQ(metar[0].indexOf(QStringLiteral("REw'w'")), 30);
    EXPECT_EQ(synop[0], QStringLiteral("LST UTC    ww W1W2 960ww"));

    // No groups: the time and blanks to 30 characters.
    EXPECT_EQ(metar[1 + 13], QStringLiteral("06:30") + QString(25, QLatin1Char(' ')));
    // Only a recent group: it begins in column 31.
    EXPECT_EQ(metar[1 + 14], QStringLiteral("07:00") + QString(25, QLatin1Char(' ')) + QStringLiteral("RERA "));
    EXPECT_EQ(metar[1 + 16], QStringLiteral("08:00  TS BR ").leftJustified(30));
    // Present groups past column 30: the recent groups follow at once.
    EXPECT_EQ(metar[1 + 17], QStringLiteral("08:30  +TSGRGSPL VCBLDU VCPOFCSQ REVA "));

    EXPECT_EQ(synop[1 + 13], QStringLiteral("    06:30  ") + QString(13, QLatin1Char(' ')));
    // The rain of 06:40 gave way at 06:45, so 07:00 has 21, a figure for something that ended
    // within the hour.
    EXPECT_EQ(synop[1 + 14], QStringLiteral("09  07:00  21").leftJustified(24));
    EXPECT_EQ(synop[1 + 12], QStringLiteral("08  06:00  ") + QString(13, QLatin1Char(' ')));
    for (const QString &line : synop)
        EXPECT_EQ(line.size(), 24) << line.toStdString();
}
