/*
 * Checks the text form of a day file from both sides: formatDayFile against literal bytes, and
 * parseDayFile on exact, loosely formatted and damaged input. The text is a count line, then one
 * line per record with 94 quoted digits, a comma and the minute. The parser returns records and an
 * optional damage, and the tests look at the damage before they touch a record. Much of the
 * expected text is spelled out here instead of taken from the formatter, so one mistake shared by
 * writer and reader cannot hide itself.
 */
#include "log/dayfileformat.h"

#include "support/records.h"

#include <gtest/gtest.h>

using namespace kv;
using namespace kv::test;

namespace {
QByteArray nilDigits()
{
    // Code positions count from 1 and bytes from 0, so position 34 is byte 33.
    QByteArray digits(94, '0');
    for (int p : {1, 12, 15, 34})
        digits[p - 1] = '1';
    return digits;
}
} // namespace

TEST(DayFileFormat, EmptyDayIsTheSingleLineZero)
{
    EXPECT_EQ(formatDayFile({}), QByteArray("0\r\n"));
}

TEST(DayFileFormat, RecordLineIsQuotedDigitsCommaMinuteCrLf)
{
    const QByteArray expected = "1\r\n\"" + nilDigits() + "\",360\r\n";
    EXPECT_EQ(formatDayFile({nilAt(360)}), expected);
}

TEST(DayFileFormat, RoundTripKeepsEveryByteAndReservedDigits)
{
    CodeRow odd = rec({3, 9, 43}, 1439);
    odd[91] = 7; // reserved positions are kept as they stand
    // Position 94 is the last digit of the string, so a loop that stops one short would show here.
    odd[94] = 1;
    const QByteArray bytes = formatDayFile({rec({1, 12, 15, 34}, 0), odd});
    const ParsedDayFile parsed = parseDayFile(bytes);
    ASSERT_FALSE(parsed.damage);
    ASSERT_EQ(parsed.records.size(), 2u);
    EXPECT_EQ(parsed.records[1], odd);
    // Formatting again also covers the first record, which is not compared by itself above.
    EXPECT_EQ(formatDayFile(parsed.records), bytes);
}

TEST(DayFileFormat, ReaderAcceptsOtherLineEndsBlanksAndByteOrderMark)
{
    const QByteArray line = "\"" + nilDigits() + "\",360";
    // The four inputs end lines with LF, with CR, not at all after a byte order mark, and with
    // blanks around the fields. The byte order mark is a literal of its own because a hex escape
    // would otherwise take the following digit 1 into itself.
    for (const QByteArray &bytes : {QByteArray("1\n" + line + "\n"), QByteArray("1\r" + line + "\r"),
                                    QByteArray("\xEF\xBB\xBF" "1\r\n" + line),
                                    QByteArray(" 1 \r\n  " + line + " \r\n")}) {
        const ParsedDayFile parsed = parseDayFile(bytes);
        ASSERT_FALSE(parsed.damage) << parsed.damage->what.toStdString();
        ASSERT_EQ(parsed.records.size(), 1u);
        EXPECT_EQ(parsed.records[0], nilAt(360));
    }
}

TEST(DayFileFormat, LinesAfterTheAnnouncedRecordsAreIgnored)
{
    // The count of 1 decides: a second well-formed record is passed over just like the garbage,
    // and neither counts as damage.
    const QByteArray bytes = "1\r\n\"" + nilDigits() + "\",1\r\n\"" + nilDigits() + "\",2\r\ngarbage\r\n";
    const ParsedDayFile parsed = parseDayFile(bytes);
    EXPECT_FALSE(parsed.damage);
    EXPECT_EQ(parsed.records.size(), 1u);
}

TEST(DayFileFormat, DamageIsLocatedAndExplained)
{
    const QByteArray good = "\"" + nilDigits() + "\",360";
    struct Case {
        QByteArray bytes;
        int line;
        int record;
        const char *what;
    };
    const Case cases[] = {
        {"", 1, 0, "the record count is missing"},
        {"\r\n", 1, 0, "the record count is missing"},
        {"-1\r\n", 1, 0, "the record count \"-1\" is not a number from 0 to 32767"},
        {"two\r\n", 1, 0, "the record count \"two\" is not a number from 0 to 32767"},
        {"2000000000\r\n", 1, 0, "the record count \"2000000000\" is not a number from 0 to 32767"},
        {"3\r\n" + good + "\r\n" + good + "\r\n", 4, 3, "the file ends before record 3 of the 3 announced"},
        {"1\r\n\"" + nilDigits().left(93) + "\",360\r\n", 2, 1, "the code string has 93 characters, 94 expected"},
        {"1\r\n\"" + nilDigits() + "0\",360\r\n", 2, 1, "the code string has 95 characters, 94 expected"},
        {"1\r\n\"\",360\r\n", 2, 1, "the code string has 0 characters, 94 expected"},
        {"1\r\n\"" + nilDigits().left(93) + "x\",360\r\n", 2, 1,
         "the code string holds \"x\" at position 94, a digit expected"},
        {"1\r\n\"" + nilDigits() + ",360\r\n", 2, 1, "the code string has no closing quote"},
        {"1\r\n" + nilDigits() + ",360\r\n", 2, 1, "the record does not begin with a quoted code string"},
        {"1\r\n\"" + nilDigits() + "\"\r\n", 2, 1, "the code string is not followed by a comma and the minute"},
        {"1\r\n\"" + nilDigits() + "\",\r\n", 2, 1, "the minute is missing"},
        {"1\r\n\"" + nilDigits() + "\",-5\r\n", 2, 1, "the minute \"-5\" is not a number"},
        {"1\r\n\"" + nilDigits() + "\",six\r\n", 2, 1, "the minute \"six\" is not a number"},
        {"1\r\n\"" + nilDigits() + "\",1440\r\n", 2, 1, "the minute \"1440\" is outside 0 to 1439"},
        {"1\r\n\"" + nilDigits() + "\",99999\r\n", 2, 1, "the minute \"99999\" is outside 0 to 1439"},
        {"1\r\n\r\n", 2, 1, "the record line is empty"},
    };
    for (const Case &c : cases) {
        const ParsedDayFile parsed = parseDayFile(c.bytes);
        // Stops the test before the damage is dereferenced below.
        ASSERT_TRUE(parsed.damage) << c.bytes.toStdString();
        EXPECT_EQ(parsed.damage->line, c.line) << c.what;
        EXPECT_EQ(parsed.damage->record, c.record) << c.what;
        EXPECT_EQ(parsed.damage->what.toStdString(), c.what);
    }
}

TEST(DayFileFormat, TenThousandCharacterStringIsReportedShortly)
{
    // The message gives the length and leaves out the 10000 characters themselves.
    const QByteArray bytes = "1\r\n\"" + QByteArray(10000, '0') + "\",360\r\n";
    const ParsedDayFile parsed = parseDayFile(bytes);
    ASSERT_TRUE(parsed.damage);
    EXPECT_EQ(parsed.damage->what, QStringLiteral("the code string has 10000 characters, 94 expected"));
}
