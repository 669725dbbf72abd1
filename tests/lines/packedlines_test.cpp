/*
 * Checks that lines kept in packed form come back exactly as they went in, as text, as a length
 * and as UTF-8. Lines arrive from a QStringList, from two pieces, from the end of an earlier line
 * or as a range of another PackedLines. The position that append returns is what appendEndOf later
 * needs to reuse that line's end, so the two are tested together.
 */
#include "lines/packedlines.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

// ASCII, Latin-1 beyond it, a character of the basic plane, one beyond it
// (two UTF-16 units), an empty line and line breaks inside lines.
const QStringList kLines = {
    QStringLiteral("10:05 moderate rain"),
    QStringLiteral("Temp 5\u00B0C caf\u00E9"),
    QStringLiteral("\u2192 arrow"),
    QString::fromUtf8("wind \xF0\x9F\x8C\xAC end"),
    QString(),
    QStringLiteral("two\nlines"),
};

} // namespace

TEST(PackedLines, GiveBackEveryLineAsItWasAdded)
{
    const PackedLines packed(kLines);
    ASSERT_EQ(packed.size(), kLines.size());
    EXPECT_EQ(packed.toStringList(), kLines);
    // The length is in UTF-16 units and not in stored bytes: the line with the degree sign has 13
    // units but 15 bytes of UTF-8.
    for (qsizetype i = 0; i < kLines.size(); ++i) {
        EXPECT_EQ(packed.at(i), kLines[i]) << i;
        EXPECT_EQ(packed.lengthAt(i), kLines[i].size()) << i;
        EXPECT_EQ(packed.utf8At(i), kLines[i].toUtf8()) << i;
    }
    EXPECT_TRUE(PackedLines().isEmpty());
    EXPECT_TRUE(PackedLines().toStringList().isEmpty());
}

TEST(PackedLines, LinesMadeOfPiecesAndOfTheEndsOfEarlierLines)
{
    PackedLines packed;
    // append returns where its second piece starts within the line, counted in UTF-8 bytes.
    const qsizetype rainAt = packed.append(u"10:05 ", QLatin1StringView("moderate rain"));
    const qsizetype degreesAt = packed.append(u"\u00B0 ", u"caf\u00E9 \u2192");
    EXPECT_EQ(rainAt, 6);
    EXPECT_EQ(degreesAt, 3); // the degree sign takes two bytes
    packed.appendEndOf(u"10:06 ", 0, rainAt);
    packed.appendEndOf(u"", 1, degreesAt);
    // The single Latin-1 byte has to become the two bytes of UTF-8.
    packed.append(u"caf", QLatin1StringView("\xE9"));
    // Many lines ending as the first, so that the buffer grows under the copies.
    for (int i = 0; i < 1000; ++i)
        packed.appendEndOf(u"x ", 0, rainAt);
    EXPECT_EQ(packed.at(0), QStringLiteral("10:05 moderate rain"));
    EXPECT_EQ(packed.at(1), QStringLiteral("\u00B0 caf\u00E9 \u2192"));
    EXPECT_EQ(packed.at(2), QStringLiteral("10:06 moderate rain"));
    EXPECT_EQ(packed.at(3), QStringLiteral("caf\u00E9 \u2192"));
    EXPECT_EQ(packed.at(4), QStringLiteral("caf\u00E9"));
    // Five lines come before the loop, so its last one has index 4 + 1000.
    EXPECT_EQ(packed.at(1004), QStringLiteral("x moderate rain"));
}

TEST(PackedLines, RangesOfAnotherListAndComparedLines)
{
    const PackedLines all(kLines);
    PackedLines parts;
    parts.appendLines(all, 4, 2);
    parts.appendLines(all, 0, 0);
    parts.appendLines(all, 0, 3);
    EXPECT_EQ(parts.toStringList(), (QStringList{kLines[4], kLines[5], kLines[0], kLines[1], kLines[2]}));
    EXPECT_TRUE(parts.sameLine(2, all, 0));
    EXPECT_TRUE(parts.sameLine(0, all, 4));
    EXPECT_FALSE(parts.sameLine(0, all, 5));
    EXPECT_FALSE(parts.sameLine(3, all, 2));
    PackedLines again;
    again.appendLines(parts, 2, 3);
    again.appendLines(all, 3, 3);
    EXPECT_EQ(again, all);
    EXPECT_FALSE(again == parts);
}
