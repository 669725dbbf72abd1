/*
 * Checks how journal bytes are split into numbered lines, each with its entry or its damage and
 * its hash. The tests feed bytes from memory through readAll, often in tiny pieces, and compare
 * the result with what the builder wrote. The line end decides between two outcomes: a last line
 * without LF is torn and left out, while a line that has its LF is given, damaged or not.
 */
#include "journal/journalreader.h"

#include "support/journalbuilder.h"
#include "support/records.h"

#include <gtest/gtest.h>

using namespace kv;
using namespace kv::test;
using namespace kv::test::samples;

namespace {

// torn holds the number of the torn line, 0 when there is none.
struct ReadBack {
    std::vector<JournalLine> lines;
    int torn = 0;
};

ReadBack readAll(const QByteArray &bytes, qsizetype pieceSize = 64 * 1024)
{
    JournalReader reader(byteSourceOf(bytes), pieceSize);
    ReadBack back;
    while (std::optional<JournalLine> line = reader.next())
        back.lines.push_back(*line);
    // Asked after the loop, because a tear is known only once the bytes have run out.
    back.torn = reader.tornLine();
    return back;
}

} // namespace

TEST(JournalReader, EntriesInOrderWithLineNumbersAndHashesWhateverThePieceSize)
{
    const JournalBuilder day = rainThenFog();
    QByteArray crlf = day.journal();
    crlf.replace("\n", "\r\n");
    for (const QByteArray &bytes : {day.journal(), crlf}) {
        // Small pieces split lines in the middle; with a piece of 1 the CR and the LF arrive
        // apart.
        for (qsizetype piece : {1, 5, 97, 64 * 1024}) {
            SCOPED_TRACE(piece);
            const ReadBack back = readAll(bytes, piece);
            ASSERT_EQ(back.lines.size(), 3u);
            EXPECT_EQ(back.torn, 0);
            for (std::size_t i = 0; i < 3; ++i) {
                EXPECT_EQ(back.lines[i].line, static_cast<int>(i) + 1);
                ASSERT_TRUE(back.lines[i].entry) << back.lines[i].damage.toStdString();
                EXPECT_EQ(*back.lines[i].entry, day.entries()[i]);
                // The hash leaves out the line end, so it is the same for LF and CR LF.
                EXPECT_EQ(back.lines[i].hash, sha256Hex(day.lines()[i]));
            }
        }
    }
    EXPECT_TRUE(readAll({}).lines.empty());
}

TEST(JournalReader, TornLastLineIsNotedAndLeftOut)
{
    const JournalBuilder day = rainThenFog();
    const QByteArray whole = day.journal();
    const QByteArray twoLines = day.lines()[0] + '\n' + day.lines()[1] + '\n';
    const std::vector<std::pair<QByteArray, const char *>> cases = {
        {twoLines + day.lines()[2].left(40), "cut inside the line"},
        {twoLines + day.lines()[2], "whole entry, LF missing"},
        {twoLines + QByteArray(3, '\0'), "zero bytes of a file extended by the crash"},
    };
    for (const auto &[bytes, what] : cases) {
        SCOPED_TRACE(what);
        const ReadBack back = readAll(bytes, 7);
        ASSERT_EQ(back.lines.size(), 2u);
        EXPECT_TRUE(back.lines[0].entry && back.lines[1].entry);
        EXPECT_EQ(back.torn, 3);
    }
}

// An LF shows that the line was written to its end, so bad content is damage and torn stays 0.
TEST(JournalReader, WholeLastLineThatHoldsNoEntryIsDamageNotATear)
{
    const JournalBuilder day = rainThenFog();
    const QByteArray twoLines = day.lines()[0] + '\n' + day.lines()[1] + '\n';
    const std::vector<std::pair<QByteArray, const char *>> cases = {
        {day.lines()[2].left(40) + '\n', "cut, then an LF"},
        {"\r\n", "only a line end"},
        {"\n", "an empty line"},
        {"garbage\n", "garbage"},
        {QByteArray(day.lines()[2]).replace("added", "adder") + '\n', "a hand edit of the entry's kind"},
    };
    for (const auto &[last, what] : cases) {
        SCOPED_TRACE(what);
        const ReadBack back = readAll(twoLines + last, 7);
        ASSERT_EQ(back.lines.size(), 3u);
        EXPECT_EQ(back.lines[2].line, 3);
        EXPECT_FALSE(back.lines[2].entry);
        EXPECT_FALSE(back.lines[2].damage.isEmpty());
        EXPECT_EQ(back.torn, 0);
    }
}

TEST(JournalReader, DamagedLineIsGivenWithItsNumberAndReadingGoesOn)
{
    const JournalBuilder day = rainThenFog();
    // The last two exceed the line limit, so the reader must skip on to their LF and still count
    // them as one line.
    const std::vector<std::pair<QByteArray, const char *>> damages = {
        {"{\"kind\":\"added\"}", "\"time\""},
        {"not json at all", "not an entry"},
        {"", "empty"},
        {QByteArray(kMaxJournalLineBytes + 1, 'x'), "longer than"},
        {QByteArray(3 * kMaxJournalLineBytes, '{'), "longer than"},
    };
    for (const auto &[damage, why] : damages) {
        SCOPED_TRACE(why);
        // The line after the damage is a good entry that must come back as number 3. Whether
        // entries chain is not checked by the reader.
        const QByteArray bytes = day.lines()[0] + '\n' + damage + '\n' + day.lines()[1] + '\n';
        const ReadBack back = readAll(bytes);
        ASSERT_EQ(back.lines.size(), 3u);
        EXPECT_EQ(back.lines[1].line, 2);
        EXPECT_FALSE(back.lines[1].entry);
        EXPECT_TRUE(back.lines[1].damage.contains(QLatin1String(why))) << back.lines[1].damage.toStdString();
        ASSERT_TRUE(back.lines[2].entry);
        EXPECT_EQ(*back.lines[2].entry, day.entries()[1]);
        EXPECT_EQ(back.torn, 0);
    }
}
