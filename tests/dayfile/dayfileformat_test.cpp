/*
 * Checks the day file's writer and reader against exact bytes and against each other. A file is a
 * record count, then for each record a quoted string of 94 digits, a comma and the minute. The
 * hand-built files take their digits from nilDigits() and are expected to parse to the records
 * nilAt() gives, so these two must stay in step. Faulty files are judged by the line, record
 * number and message of the damage. Some tests hand the bytes over through a callback instead of
 * one array, which shows how far the reader goes and that the size of the pieces does not alter
 * the result.
 */
#include "dayfile/dayfileformat.h"

#include "support/records.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

using namespace kv;
using namespace kv::test;

namespace {
// The digits are set by hand rather than taken from the formatter, so that the formatter is
// compared with something other than its own output.
QByteArray nilDigits()
{
    QByteArray digits(94, '0');
    // Positions count from 1 and bytes from 0: position 34 is byte 33.
    for (int p : {1, 12, 15, 34})
        digits[p - 1] = '1';
    return digits;
}
} // namespace

// A day without records still has its count line when written. The reader also takes a file of no
// bytes as an empty day, but the writer does not produce one.
TEST(DayFileFormat, EmptyDayIsTheSingleLineZero)
{
    EXPECT_EQ(formatDayFile({}), QByteArray("0\r\n"));
}

TEST(DayFileFormat, RecordLineIsQuotedDigitsCommaMinuteCrLf)
{
    // Minute 360 is 06:00; it is written as a plain number, neither quoted nor padded.
    const QByteArray expected = "1\r\n\"" + nilDigits() + "\",360\r\n";
    EXPECT_EQ(formatDayFile({nilAt(360)}), expected);
}

TEST(DayFileFormat, RoundTripKeepsEveryByteAndReservedDigits)
{
    CodeRow odd = rec({3, 9, 43}, 1439);
    odd[91] = 7; // reserved positions are kept as they stand
    odd[94] = 1;
    // Minutes 0 and 1439 are the first and the last of a day.
    const QByteArray bytes = formatDayFile({rec({1, 12, 15, 34}, 0), odd});
    const ParsedDayFile parsed = parseDayFile(bytes);
    // Has to stop the test on damage, because the lines below index into the records.
    ASSERT_FALSE(parsed.damage);
    ASSERT_EQ(parsed.records.size(), 2u);
    EXPECT_EQ(parsed.records[1], odd);
    // Writing the parsed records again also covers the first record, and shows that parsing lost
    // nothing the writer puts out.
    EXPECT_EQ(formatDayFile(parsed.records), bytes);
}

TEST(DayFileFormat, ReaderAcceptsOtherLineEndsBlanksAndByteOrderMark)
{
    const QByteArray line = "\"" + nilDigits() + "\",360";
    // The byte-order mark stands in a literal of its own because a hex escape takes as many hex
    // digits as follow: joined to the count, "\xBF1" would be read as one escape. The third file
    // also ends without a line end after the minute.
    for (const QByteArray &bytes : {QByteArray("1\n" + line + "\n"), QByteArray("1\r" + line + "\r"),
                                    QByteArray("\xEF\xBB\xBF"
                                               "1\r\n" +
                                               line),
                                    QByteArray(" 1 \r\n  " + line + " \r\n")}) {
        const ParsedDayFile parsed = parseDayFile(bytes);
        // The text after << is evaluated only when the check fails, that is when there is damage
        // to dereference.
        ASSERT_FALSE(parsed.damage) << parsed.damage->what.toStdString();
        ASSERT_EQ(parsed.records.size(), 1u);
        EXPECT_EQ(parsed.records[0], nilAt(360));
    }
}

TEST(DayFileFormat, LinesAfterTheAnnouncedRecordsAreIgnored)
{
    // The second line is a well-formed record, so it is the count of 1 that keeps it out, not its
    // form; the garbage after it must not count as damage either.
    const QByteArray bytes = "1\r\n\"" + nilDigits() + "\",1\r\n\"" + nilDigits() + "\",2\r\ngarbage\r\n";
    const ParsedDayFile parsed = parseDayFile(bytes);
    EXPECT_FALSE(parsed.damage);
    EXPECT_EQ(parsed.records.size(), 1u);
}

// Fields are read in sequence, separated by commas or line ends; a quoted
// field is taken without its quotes; blanks before a field are skipped; the
// j-th character of the code string gives position j; the minute is any
// number. Each of these files is read to the records beside it.
TEST(DayFileFormat, ReadsEveryFormTheFieldRuleReads)
{
    const QByteArray nil = nilDigits();
    // Skips the opening quote of the written line and keeps the code digits alone, so that a form
    // can put its own quotes and separators around them.
    const QByteArray rain = formatRecordLine(rec({3, 9, 43, 12, 15, 34}, 360)).mid(1, kLastCode);
    struct Form {
        const char *name;
        QByteArray bytes;
        std::vector<CodeRow> records;
    };
    // Minutes outside a day, such as -1 or 1440, are kept as read: the reader's limits are those
    // of a 16-bit number, not of the clock. In the second form 94 codes and 9906 fillers make the
    // 10,000 characters, and the fillers need not be digits.
    const Form forms[] = {
        {"95 digits: the first 94 count", "1\r\n\"" + nil + "1\",360\r\n", {nilAt(360)}},
        {"10,000 characters after the 94 codes", "1\r\n\"" + nil + QByteArray(9906, 'x') + "\",360\r\n", {nilAt(360)}},
        {"a minute with a plus sign", "1\r\n\"" + nil + "\",+660\r\n", {nilAt(660)}},
        {"a count with a plus sign",
         "+2\r\n\"" + nil + "\",1\r\n\"" + rain + "\",2\r\n",
         {nilAt(1), rec({3, 9, 43, 12, 15, 34}, 2)}},
        {"a minute of -1", "1\r\n\"" + nil + "\",-1\r\n", {nilAt(-1)}},
        {"the minute 1440", "1\r\n\"" + nil + "\",1440\r\n", {nilAt(1440)}},
        {"the widest minutes",
         "2\r\n\"" + nil + "\",32767\r\n\"" + rain + "\",-32768\r\n",
         {nilAt(32767), rec({3, 9, 43, 12, 15, 34}, -32768)}},
        {"an unquoted code string", "1\r\n" + nil + ",360\r\n", {nilAt(360)}},
        {"an unquoted code string with blanks around", "1\r\n  " + nil + " \t, 360 \r\n", {nilAt(360)}},
        {"the minute on the next line", "1\r\n\"" + nil + "\"\r\n360\r\n", {nilAt(360)}},
        {"a further field after the minute", "1\r\n\"" + nil + "\",360,\"extra\"\r\n", {nilAt(360)}},
        {"a quoted minute and count", "\"1\"\r\n\"" + nil + "\",\"360\"\r\n", {nilAt(360)}},
        {"blanks after the closing quote", "1\r\n\"" + nil + "\"  ,360\r\n", {nilAt(360)}},
        {"count and record on one line", "1,\"" + nil + "\",360", {nilAt(360)}},
        {"leading zeros", "001\r\n\"" + nil + "\",-0005\r\n", {nilAt(-5)}},
    };
    for (const Form &f : forms) {
        SCOPED_TRACE(f.name);
        const ParsedDayFile parsed = parseDayFile(f.bytes);
        EXPECT_FALSE(parsed.damage) << parsed.damage->what.toStdString();
        EXPECT_EQ(parsed.records, f.records);
    }
}

TEST(DayFileFormat, DamageIsLocatedAndExplained)
{
    // Has no line end of its own, so that a case can append a further field to it.
    const QByteArray good = "\"" + nilDigits() + "\",360";
    struct Case {
        QByteArray bytes;
        int line;
        int record;
        const char *what;
    };
    const Case cases[] = {
        {"\r\n", 1, 0, "the record count is missing"},
        {"  \r\n1\r\n", 1, 0, "the record count is missing"},
        {"-1\r\n", 1, 0, "the record count \"-1\" is not a number from 0 to 32767"},
        {"two\r\n", 1, 0, "the record count \"two\" is not a number from 0 to 32767"},
        {"2000000000\r\n", 1, 0, "the record count \"2000000000\" is not a number from 0 to 32767"},
        {"3\r\n" + good + "\r\n" + good + "\r\n", 4, 3, "the file ends before record 3 of the 3 announced"},
        {"1\r\n\"" + nilDigits().left(93) + "\",360\r\n", 2, 1, "the code string has 93 characters, 94 expected"},
        {"1\r\n\"\",360\r\n", 2, 1, "the code string has 0 characters, 94 expected"},
        {"1\r\n,360\r\n", 2, 1, "the code string has 0 characters, 94 expected"},
        {"1\r\n\"" + nilDigits().left(93) + "x\",360\r\n", 2, 1,
         "the code string holds \"x\" at position 94, a digit expected"},
        {"1\r\n\"" + nilDigits().left(40) + "\t" + nilDigits().mid(41) + "\",360\r\n", 2, 1,
         "the code string holds \"?\" at position 41, a digit expected"},
        {"1\r\n\"" + nilDigits() + ",360\r\n", 2, 1, "the code string has no closing quote"},
        {"1\r\n\"" + nilDigits() + "\"\r\n", 2, 1, "the minute is missing"},
        {"1\r\n\"" + nilDigits() + "\"", 2, 1, "the minute is missing"},
        {"1\r\n\"" + nilDigits() + "\",\r\n", 2, 1, "the minute is missing"},
        {"1\r\n\"" + nilDigits() + "\",six\r\n", 2, 1, "the minute \"six\" is not a number"},
        {"1\r\n\"" + nilDigits() + "\",6 0\r\n", 2, 1, "the minute \"6 0\" is not a number"},
        {"1\r\n\"" + nilDigits() + "\",+\r\n", 2, 1, "the minute \"+\" is not a number"},
        {"1\r\n\"" + nilDigits() + "\"\r\n\r\n", 3, 1, "the minute is missing"},
        {"1\r\n\"" + nilDigits() + "\",99999\r\n", 2, 1, "the minute \"99999\" is not a number from -32768 to 32767"},
        {"1\r\n\"" + nilDigits() + "\",-32769\r\n", 2, 1, "the minute \"-32769\" is not a number from -32768 to 32767"},
        {"1\r\n\r\n", 2, 1, "the record line is empty"},
        {"1\r\n   \r\n", 2, 1, "the record line is empty"},
        // Fields run on across lines: a further field after the minute of
        // an earlier record is read as the next record's code string.
        {"2\r\n" + good + ",7\r\n" + good + "\r\n", 2, 2, "the code string has 1 characters, 94 expected"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const ParsedDayFile parsed = parseDayFile(c.bytes);
        ASSERT_TRUE(parsed.damage) << c.bytes.toStdString();
        EXPECT_EQ(parsed.damage->line, c.line);
        EXPECT_EQ(parsed.damage->record, c.record);
        EXPECT_EQ(parsed.damage->what.toStdString(), c.what);
    }
}

TEST(DayFileFormat, FileWithoutAnyByteIsADayWithoutRecords)
{
    // What a power cut leaves of a day file being made in place.
    const ParsedDayFile parsed = parseDayFile(QByteArray());
    EXPECT_FALSE(parsed.damage) << parsed.damage->what.toStdString();
    // The missing count is taken as 0, the same as a written empty day.
    EXPECT_EQ(parsed.announced, 0);
    EXPECT_TRUE(parsed.records.empty());
    // A byte-order mark alone is a file with something in it, yet no count.
    ASSERT_TRUE(parseDayFile("\xEF\xBB\xBF").damage);
    EXPECT_EQ(parseDayFile("\xEF\xBB\xBF").damage->what, QStringLiteral("the record count is missing"));
}

// A quoted field is its quoted text: whatever stands between the closing
// quote and the separator is passed over, after the count, after the code
// string and after the minute, in the last record as in an earlier one.
TEST(DayFileFormat, BytesBetweenClosingQuoteAndSeparatorArePassedOver)
{
    const QByteArray nil = nilDigits();
    const CodeRow rain = rec({3, 9, 43, 12, 15, 34}, 700);
    const QByteArray rainDigits = formatRecordLine(rain).mid(1, kLastCode);
    // None of these holds a comma or a line end, as either would end the field. The zero byte is
    // made by length because a literal "\0" would convert to an empty array. The strays with
    // digits would change the minute if they ran into the field after them.
    const QByteArray strays[] = {"0", "x", QByteArray(1, '\0'), "\"", " x ", "\t7", "0660", "\xFF\xFE"};
    for (const QByteArray &stray : strays) {
        SCOPED_TRACE(testing::PrintToString(stray.toStdString()));
        struct Place {
            const char *name;
            QByteArray bytes;
        };
        // Each file holds the same two records, at 660 and 700, and only the place of the stray
        // differs, so one expected result serves them all.
        const Place places[] = {
            {"after the last code string", "2\r\n\"" + nil + "\",660\r\n\"" + rainDigits + "\"" + stray + ",700\r\n"},
            {"after an earlier code string", "2\r\n\"" + nil + "\"" + stray + ",660\r\n\"" + rainDigits + "\",700\r\n"},
            {"after a quoted minute", "2\r\n\"" + nil + "\",\"660\"" + stray + "\r\n\"" + rainDigits + "\",700\r\n"},
            {"after a quoted count", "\"2\"" + stray + "\r\n\"" + nil + "\",660\r\n\"" + rainDigits + "\",700\r\n"},
            {"before a line end instead of the comma",
             "2\r\n\"" + nil + "\"" + stray + "\r\n660\r\n\"" + rainDigits + "\",700\r\n"},
        };
        for (const Place &place : places) {
            SCOPED_TRACE(place.name);
            const ParsedDayFile parsed = parseDayFile(place.bytes);
            EXPECT_FALSE(parsed.damage) << parsed.damage->what.toStdString();
            EXPECT_EQ(parsed.records, (std::vector<CodeRow>{nilAt(660), rain}));
        }
    }
}

// The reader takes the file a piece at a time and stops where the format
// stops, so what it holds is what it loads, however large the file is.
TEST(DayFileFormat, ReaderReadsOnlyAsFarAsTheFormatGoes)
{
    constexpr qint64 kHundredMegabytes = 100LL * 1024 * 1024;
    struct Endless {
        const char *name;
        QByteArray head; // what comes first
        char filler;     // then this, up to 100 MB
        QByteArray tail; // and then this
        bool readsAll;   // whether the format needs all of it
    };
    const QByteArray record = "\"" + nilDigits() + "\",360\r\n";
    const Endless files[] = {
        {"only line ends", "", '\n', "", false},
        {"a record, then line ends", "1\r\n" + record, '\n', "", false},
        {"a record, then anything", "1\r\n" + record, 'x', "", false},
        {"16 MB of codes in one string", "1\r\n\"" + nilDigits(), '0', "\",360\r\n", true},
    };
    for (const Endless &f : files) {
        SCOPED_TRACE(f.name);
        const qint64 size = f.readsAll ? 16LL * 1024 * 1024 : kHundredMegabytes;
        qint64 served = 0;
        // Makes each byte from its offset, so the test needs no 100 MB array. It returns how many
        // bytes it wrote, and 0 once the size is used up, which is the end of the file.
        const ByteSource source = [&](char *buffer, qsizetype capacity) -> qsizetype {
            qsizetype n = 0;
            while (n < capacity && served < size) {
                const qint64 at = served;
                // The tail takes the last bytes of the size: with 16,777,216 bytes and a tail of
                // 7, the filler ends at offset 16,777,209.
                const qint64 fillerEnd = size - f.tail.size();
                if (at < f.head.size())
                    buffer[n] = f.head[at];
                else if (at < fillerEnd)
                    buffer[n] = f.filler;
                else
                    buffer[n] = f.tail[at - fillerEnd];
                ++n;
                ++served;
            }
            return n;
        };
        const ParsedDayFile parsed = parseDayFile(source);
        if (f.readsAll) {
            // The closing quote and the minute come after the filler, so the whole file has to be
            // read, yet only the first 94 codes reach the record.
            EXPECT_EQ(served, size);
            EXPECT_FALSE(parsed.damage);
            EXPECT_EQ(parsed.records, std::vector<CodeRow>{nilAt(360)});
        } else {
            // The count and the record take 105 bytes; the bound leaves room for reading ahead in
            // blocks but is far below the 100 MB on offer.
            EXPECT_LE(served, 128 * 1024) << "read " << served << " bytes";
        }
    }
}

// The second record is unquoted and has its minute on the next line, so the pieces also split
// fields that no quote closes.
TEST(DayFileFormat, PiecesOfAnySizeReadTheSame)
{
    // Line ends, quotes and the byte-order mark split across pieces.
    const QByteArray bytes =
        "\xEF\xBB\xBF"
        "2\r\n\"" +
        nilDigits() + "\",+360\r\n" + nilDigits() + "\r\n-7\r\n";
    const ParsedDayFile whole = parseDayFile(bytes);
    ASSERT_FALSE(whole.damage) << whole.damage->what.toStdString();
    EXPECT_EQ(whole.records, (std::vector<CodeRow>{nilAt(360), nilAt(-7)}));
    // Pieces of 1 and 2 bytes split the three-byte mark; 3 ends just after it, and 5 takes the
    // count along with it.
    for (qsizetype piece : {1, 2, 3, 5}) {
        qsizetype offset = 0;
        const ParsedDayFile parsed = parseDayFile([&](char *buffer, qsizetype capacity) {
            // Once the offset reaches the end this gives 0, which tells the reader that the file
            // is over.
            const qsizetype n = std::min({capacity, piece, bytes.size() - offset});
            std::memcpy(buffer, bytes.constData() + offset, static_cast<std::size_t>(n));
            offset += n;
            return n;
        });
        EXPECT_FALSE(parsed.damage) << piece;
        EXPECT_EQ(parsed.records, whole.records) << piece;
    }
}

// Record lines as the program writes them are taken whole when a piece
// holds all of them; read one byte at a time, every line goes field by
// field. Both ways give the same records and the same damage, for minutes
// at the ends of their range and beyond, and for lines that only look like
// written ones.
TEST(DayFileFormat, WrittenLinesTakenWholeReadAsFieldByField)
{
    const QByteArray codes = "\"" + nilDigits() + "\"";
    // 95 digits: a quote follows, but one place later than in a written line.
    const QByteArray longer = "\"" + nilDigits() + "7\"";
    const struct {
        const char *name;
        QByteArray records;
    } files[] = {
        {"minutes at the ends", codes + ",-32768\r\n" + codes + ",32767\r\n" + codes + ",0\r\n"},
        {"odd spellings of a minute", codes + ",-0\r\n" + codes + ",00007\r\n" + codes + ",+5\r\n"},
        {"a minute beyond 16 bits", codes + ",32768\r\n" + codes + ",1\r\n" + codes + ",2\r\n"},
        {"six digits", codes + ",123456\r\n" + codes + ",1\r\n" + codes + ",2\r\n"},
        {"lone line ends", codes + ",1\n" + codes + ",2\r" + codes + ",3\r\n"},
        {"more than 94 codes", longer + ",1\r\n" + codes + ",2\r\n" + codes + ",3\r\n"},
        {"blanks around", codes + " , 1 \r\n " + codes + ",2\r\n" + codes + ",3\r\n"},
        {"a letter among the codes", "\"" + nilDigits().left(40) + "x" + nilDigits().mid(41) + "\",1\r\n"},
        {"cut short", codes + ",1\r\n" + codes + ","},
    };
    for (const auto &f : files) {
        SCOPED_TRACE(f.name);
        // The count is 3 for each file, so those with fewer whole records must end in damage, and
        // in the same damage both ways.
        const QByteArray bytes = "3\r\n" + f.records;
        const ParsedDayFile whole = parseDayFile(bytes);
        qsizetype offset = 0;
        const ParsedDayFile byBytes = parseDayFile([&](char *buffer, qsizetype capacity) {
            // The type is named because the literal 1 is an int, and std::min over a list needs a
            // single type.
            const qsizetype n = std::min<qsizetype>({capacity, 1, bytes.size() - offset});
            std::memcpy(buffer, bytes.constData() + offset, static_cast<std::size_t>(n));
            offset += n;
            return n;
        });
        EXPECT_EQ(whole.announced, byBytes.announced);
        EXPECT_EQ(whole.records, byBytes.records);
        // Both must agree on whether there is damage before the fields of both are dereferenced
        // below.
        ASSERT_EQ(bool(whole.damage), bool(byBytes.damage));
        if (whole.damage) {
            EXPECT_EQ(whole.damage->line, byBytes.damage->line);
            EXPECT_EQ(whole.damage->record, byBytes.damage->record);
            EXPECT_EQ(whole.damage->what, byBytes.damage->what);
        }
    }
    // The loop only compares two readings with each other and would pass if both were wrong alike;
    // this pins the actual values at the ends of the range.
    EXPECT_EQ(parseDayFile("2\r\n" + codes + ",-32768\r\n" + codes + ",32767\r\n").records,
              (std::vector<CodeRow>{nilAt(-32768), nilAt(32767)}));
}
