/*
 * Fixes the text form of a single journal line by writing a sample change, comparing it byte for
 * byte, reading it back and spoiling it in one place at a time. Entries go out through
 * formatJournalEntry and come back through parseJournalEntry, which gives either an entry or a
 * text saying what is damaged. Several tests start from a fresh changeOfRain(), and its values
 * stand again as literal text in the expected line and in the damaged cases, so the two must be
 * changed together. The closing tests cover the hashes, paths, times and code digits such a line
 * is built from.
 */
#include "journal/journalentry.h"

#include "dayfile/dayfileformat.h"
#include "support/records.h"

#include <QSet>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace kv;
using namespace kv::test;
using namespace kv::test::samples;

namespace {

// Text that journalTimeOf does not take gives an invalid time and no error, so pass the full form
// with milliseconds and Z.
QDateTime utc(const char *text)
{
    return journalTimeOf(QString::fromLatin1(text));
}

// One record changed at row 2 of a two-record day: slight rain becomes rain, fog at row 1 stays.
// The hashes are taken over the whole day files on either side, so they agree with the listed
// records.
JournalEntry changeOfRain()
{
    JournalEntry entry;
    entry.time = utc("2026-12-25T10:05:00.123Z");
    entry.user = QStringLiteral("observer");
    entry.host = QStringLiteral("met-office-1");
    entry.program = QStringLiteral("kestrovane");
    entry.kind = JournalKind::Changed;
    entry.removed = {{2, kSlightRain}};
    entry.added = {{2, kRain}};
    entry.before = sha256Hex(formatDayFile({kFog, kSlightRain}));
    entry.after = sha256Hex(formatDayFile({kFog, kRain}));
    entry.prev = sha256Hex("an earlier line");
    return entry;
}

// Skips the opening quote of the day file line. The fixed length of 94 holds only while each code
// is one digit, as in the samples; wider codes need the closing quote looked up, as in the last
// test.
QByteArray digitsOf(const CodeRow &record)
{
    const QByteArray line = formatRecordLine(record);
    return line.mid(1, 94);
}

} // namespace

// The expected text is put together by hand, so key order, spacing and the form of numbers are all
// fixed. An entry that names no kept copy has no key for it in the line.
TEST(JournalEntry, LineIsCompactJsonWithSortedKeysAndOneLf)
{
    const JournalEntry entry = changeOfRain();
    const QByteArray expected = "{\"added\":[{\"codes\":\"" + digitsOf(kRain) +
                                "\",\"minute\":360,\"row\":2}],\"after\":\"" + entry.after + "\",\"before\":\"" +
                                entry.before + "\",\"host\":\"met-office-1\",\"kind\":\"changed\",\"prev\":\"" +
                                entry.prev + "\",\"program\":\"kestrovane\",\"removed\":[{\"codes\":\"" +
                                digitsOf(kSlightRain) +
                                "\",\"minute\":360,\"row\":2}],\"time\":\"2026-12-25T10:05:00.123Z\","
                                "\"user\":\"observer\"}";
    EXPECT_EQ(formatJournalEntry(entry), expected);
    EXPECT_EQ(formatJournalLine(entry), expected + '\n');
}

TEST(JournalEntry, EveryKindReadsBackAsWritten)
{
    // The words themselves are the journal's: the tool's history test lists them.
    QStringList words;
    // Reaches the whole enum only while its values run from 0 without gaps and Outside stays the
    // last of them.
    for (int k = 0; k <= static_cast<int>(JournalKind::Outside); ++k) {
        const auto kind = static_cast<JournalKind>(k);
        const QString word = journalKindWord(kind);
        SCOPED_TRACE(word.toStdString());
        words << word;
        EXPECT_EQ(journalKindOf(word), kind);
        JournalEntry entry = changeOfRain();
        entry.kind = kind;
        // Reading refuses a created entry that lists records.
        if (kind == JournalKind::Created || kind == JournalKind::DamagedCut)
            entry.removed = entry.added = {};
        // A created entry starts the day: there is no earlier file and no earlier line to take a
        // hash of.
        if (kind == JournalKind::Created)
            entry.before = entry.prev = {};
        // Without this name the entry would be refused on reading.
        if (kind == JournalKind::DamagedCut)
            entry.kept = QStringLiteral("20261225.dat.damaged");
        const ParsedJournalEntry parsed = parseJournalEntry(formatJournalEntry(entry));
        ASSERT_TRUE(parsed.entry) << parsed.damage.toStdString();
        EXPECT_EQ(*parsed.entry, entry);
    }
    // The set drops repeats, so equal sizes mean no two kinds share a word.
    EXPECT_EQ(words.size(), QSet<QString>(words.begin(), words.end()).size());
    EXPECT_FALSE(words.contains(QString()));
    EXPECT_FALSE(journalKindOf(u"Added"));
}

TEST(JournalEntry, OddCodesMinutesAndNamesSurviveTheLine)
{
    // Minutes -32768 and 32767 are the limits of a signed 16-bit number; row 32768 lies one past
    // them, so rows must be read as a wider type.
    JournalEntry entry = changeOfRain();
    CodeRow odd = at(kStorm, -32768);
    odd[91] = 9;
    entry.kind = JournalKind::RepeatRemoved;
    entry.removed = {{1, odd}, {32768, at(kMist, 32767)}};
    entry.added = {};
    entry.user = QStringLiteral("obs\"erv\\er \u00e9\u6c14");
    entry.host = QString();
    const QByteArray line = formatJournalEntry(entry);
    EXPECT_FALSE(line.contains('\n'));
    // A CR before the line end is no part of the entry, so a journal with CR LF line ends still
    // reads.
    const ParsedJournalEntry parsed = parseJournalEntry(line + '\r');
    ASSERT_TRUE(parsed.entry) << parsed.damage.toStdString();
    EXPECT_EQ(*parsed.entry, entry);
}

TEST(JournalEntry, DamagedLinesAreSaidNeverThrown)
{
    const QByteArray good = formatJournalEntry(changeOfRain());
    // Replaces all occurrences in a copy of the good line. If the text to replace is not found the
    // line stays good and its case fails, which shows when the sample and the cases have drifted
    // apart. Patterns ending in "after" touch the added list alone, since the removed list is
    // followed by "time".
    auto replaced = [&](const char *from, const char *to) {
        QByteArray line = good;
        return line.replace(from, to);
    };
    const QByteArray hash(64, 'a');
    // Beside each line stands a part of the message it must give. Rows are whole numbers from 1,
    // minutes must fit 16 bits (40000 does not), and one digit too many in a code string or a hash
    // is refused like a wrong character.
    const std::vector<std::pair<QByteArray, const char *>> cases = {
        {"", "empty"},
        {good.left(good.size() - 5), "not an entry"},
        {"[1,2,3]", "not a JSON object"},
        {QByteArray(5000, '['), "not an entry"},
        {"{\"time\":\"\xff\xfe\"}", "not an entry"},
        {replaced("\"kind\":\"changed\"", "\"kind\":\"changd\""), "\"kind\""},
        {replaced("\"kind\":\"changed\"", "\"kind\":7"), "\"kind\""},
        {replaced("10:05:00.123Z", "10:05:00Z"), "\"time\""},
        {replaced("10:05:00.123Z", "10:05:00.123+00:00"), "\"time\""},
        {replaced("2026-12-25T", "2026-02-30T"), "\"time\""},
        {replaced("\"user\":\"observer\"", "\"user\":null"), "\"user\""},
        {replaced(",\"host\":\"met-office-1\"", ""), "\"host\""},
        {replaced("\"row\":2}],\"after\"", "\"row\":0}],\"after\""), "row is not a number"},
        {replaced("\"row\":2}],\"after\"", "\"row\":2.5}],\"after\""), "row is not a number"},
        {replaced("\"row\":2}],\"after\"", "\"row\":1e300}],\"after\""), "row is not a number"},
        {replaced("\"minute\":360,\"row\":2}],\"after\"", "\"minute\":40000,\"row\":2}],\"after\""), "minute"},
        {replaced("\"minute\":360,\"row\":2}],\"after\"", "\"minute\":\"360\",\"row\":2}],\"after\""), "minute"},
        {replaced("\"codes\":\"0", "\"codes\":\"x"), "94 code digits"},
        {replaced("\"codes\":\"0", "\"codes\":\"00"), "94 code digits"},
        {replaced("\"added\":[{", "\"added\":[7,{"), "not an object"},
        {replaced("\"added\":[", "\"added\":{\"a\":").replace("],\"after\"", "},\"after\""), "not a list"},
        {replaced("\"kind\":\"changed\"", "\"kind\":\"created\""), "created entry lists records"},
        {replaced("\"kind\":\"changed\"", "\"kind\":\"outside\"").replace("\"after\":\"", "\"after\":\"A"),
         "\"after\""},
        {replaced(changeOfRain().after.constData(), ""), "\"after\""},
        {replaced(changeOfRain().prev.constData(), "zz"), "\"prev\""},
        {good + QByteArray(kMaxJournalLineBytes, ' '), "longer than"},
    };
    for (const auto &[line, why] : cases) {
        SCOPED_TRACE(line.left(120).toStdString());
        const ParsedJournalEntry parsed = parseJournalEntry(line);
        EXPECT_FALSE(parsed.entry);
        EXPECT_TRUE(parsed.damage.contains(QLatin1String(why))) << parsed.damage.toStdString();
    }
    // Formatting accepts this entry; reading refuses it. The record lists are emptied so that the
    // missing copy name is what remains to report.
    JournalEntry cut = changeOfRain();
    cut.kind = JournalKind::DamagedCut;
    cut.removed = cut.added = {};
    const ParsedJournalEntry noCopy = parseJournalEntry(formatJournalEntry(cut));
    EXPECT_TRUE(noCopy.damage.contains(QLatin1String("kept copy"))) << noCopy.damage.toStdString();
}

TEST(JournalEntry, HashPathAndTimeHelpers)
{
    EXPECT_EQ(sha256Hex("abc"), QByteArray("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    EXPECT_EQ(sha256Hex(""), QByteArray("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
    EXPECT_EQ(journalPathOf(QStringLiteral("/data/20261225.dat")), QStringLiteral("/data/20261225.history"));
    const QDateTime time(QDate(2026, 1, 2), QTime(3, 4, 5, 6), QTimeZone::utc());
    EXPECT_EQ(journalTimeText(time), QStringLiteral("2026-01-02T03:04:05.006Z"));
    EXPECT_EQ(journalTimeOf(journalTimeText(time)), time);
    // One hour east of UTC the clock shows 04:04:05.006, yet the text is still the UTC time.
    EXPECT_EQ(journalTimeText(time.toTimeZone(QTimeZone(3600))), QStringLiteral("2026-01-02T03:04:05.006Z"));
    // ISO 8601 lets 24:00 stand for the next day's midnight; the journal does not take it.
    EXPECT_FALSE(journalTimeOf(u"2026-01-02T24:00:00.000Z").isValid());
}

// The journal takes a record's digits from the record itself; they are the
// day file's code string, also for a code outside 0..9 that no reader gives
// (written whole with its sign).
TEST(JournalEntry, CodeDigitsAreTheDayFilesCodeString)
{
    CodeRow outOfRange = kRain;
    outOfRange[1] = 10;
    outOfRange[50] = -32768;
    outOfRange[94] = 32767;
    for (const CodeRow &record : {kRain, at(kStorm, -32768), outOfRange}) {
        const QByteArray line = formatRecordLine(record);
        EXPECT_EQ(codeDigitsOf(record).toLatin1(), line.mid(1, line.indexOf('"', 1) - 1));
    }
    // The three wide codes take 2, 6 and 5 characters and the others one each: 94 - 3 + 13 = 104.
    EXPECT_EQ(codeDigitsOf(outOfRange).size(), kLastCode - 3 + 2 + 6 + 5);
}
