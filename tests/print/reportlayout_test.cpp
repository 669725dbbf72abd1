/*
 * Checks how report text becomes a list of print operations, without a printer. Remarks are
 * wrapped by wrapRemark, first as plain strings and then as operations, including the flag that
 * ties a continuation to the line above. Whole reports are then compared operation by operation,
 * so the order of font, edge and line settings counts as much as the text. Sample texts with
 * blanks at known positions put the breaks exactly at the limits of 70 and 64 characters.
 */
#include "print/reportlayout.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

// The indent counts towards the 70 characters of a line, which leaves 64 for the text of a
// continuation.
const QString kIndent(6, QLatin1Char(' '));

// "aaaa bbbb cccc ..." cut to n characters: every fifth character is a blank.
QString wordsOf(int n)
{
    QString text;
    // Blanks fall on the 5th, 10th, 15th character and so on, so wordsOf(65) and wordsOf(70) end
    // in a blank while wordsOf(71) ends in a letter. Expected pieces can thus be written as
    // wordsOf() of the break position.
    for (int i = 0; text.size() < n; ++i)
        text += (i % 5 == 4) ? QLatin1Char(' ') : QChar(QLatin1Char('a' + (i / 5) % 26));
    return text;
}

// Text without a blank, which offers no place to break.
QString letters(int n, char c = 'x')
{
    return QString(n, QLatin1Char(c));
}

struct WrapCase {
    const char *name;
    QString source;
    QStringList printed;
};

std::vector<WrapCase> wrapCases()
{
    const QString w70 = wordsOf(69) + QStringLiteral("x"); // its last blank is the 65th character
    const QString w71 = wordsOf(71);                       // its 70th character is a blank
    // After a first piece of 65 characters, rests of 64 and 65 characters.
    const QString rest64 = letters(10) + QLatin1Char(' ') + wordsOf(53);
    // 10 letters, a blank and 54 more characters. The last blank of wordsOf(54) is its 50th
    // character, here the 61st, so the rest breaks into 61 and 4.
    const QString rest65 = letters(10) + QLatin1Char(' ') + wordsOf(54);
    // The blank at a break stays at the end of the upper piece, so apart from the indents the
    // pieces joined give the source again. A piece with no blank within its limit is not cut at a
    // later blank either: 70 letters followed by " and more" stay one line of 79.
    return {
        {"short line", QStringLiteral("PREV  nil"), {QStringLiteral("PREV  nil")}},
        {"exactly 70 characters", w70, {w70}},
        {"71 characters break after the blank at 70", w71, {w71.left(70), kIndent + w71.mid(70)}},
        {"71 characters break after the last blank among the first 70",
         w70 + QStringLiteral("y"),
         {wordsOf(65), kIndent + w70.mid(65) + QStringLiteral("y")}},
        {"continuation of exactly 64 characters is one indented line of 70",
         wordsOf(65) + rest64,
         {wordsOf(65), kIndent + rest64}},
        {"continuation of 65 characters breaks again among its first 64",
         wordsOf(65) + rest65,
         {wordsOf(65), kIndent + rest65.left(61), kIndent + rest65.mid(61)}},
        {"70 characters without a blank then more words: all printed whole",
         letters(70) + QStringLiteral(" and more"),
         {letters(70) + QStringLiteral(" and more")}},
        {"a long continuation word is printed whole after the indent",
         QStringLiteral("ab ") + letters(70),
         {QStringLiteral("ab "), kIndent + letters(70)}},
        {"empty source line prints one empty line", QString(), {QString()}},
    };
}

} // namespace

TEST(WrapRemark, LinesBreakAfterBlanksWithSixBlankContinuations)
{
    for (const WrapCase &c : wrapCases()) {
        const QStringList printed = wrapRemark(c.source);
        EXPECT_EQ(printed, c.printed) << c.name;
        // Starts at 1 because the first piece carries no indent.
        for (qsizetype i = 1; i < printed.size(); ++i)
            EXPECT_TRUE(printed[i].startsWith(kIndent)) << c.name;
    }
}

TEST(WrapRemark, EmptyLastPieceSetsTheEdgeButPrintsNothing)
{
    PrintDocument doc;
    // The 70th character is a blank, so the break falls after it and leaves an empty rest. That
    // rest yields the second leftEdge but no line.
    appendWrappedRemark(doc, wordsOf(70));
    EXPECT_EQ(doc, (PrintDocument{PrintOp::leftEdge(600), PrintOp::line(wordsOf(70)), PrintOp::leftEdge(600)}));
}

// The printer keeps a remark's continuations on the page of its first line;
// no other line of the reports is bound to the one above it.
TEST(WrapRemark, ContinuationsAreKeptWithTheFirstLine)
{
    // Looks at printed lines alone; edge, font and blank-line operations carry no flag of interest
    // and would shift the positions.
    const auto keptFlags = [](const PrintDocument &doc) {
        std::vector<bool> kept;
        for (const PrintOp &op : doc) {
            if (op.kind == PrintOp::Kind::Line)
                kept.push_back(op.keepWithLineAbove);
        }
        return kept;
    };
    PrintDocument remark;
    // 130 characters, broken into 65, 61 and 4.
    appendWrappedRemark(remark, wordsOf(65) + letters(10) + QLatin1Char(' ') + wordsOf(54)); // three lines
    appendWrappedRemark(remark, QStringLiteral("PREV  nil"));
    // The last false belongs to the second remark: its first line must not be tied to the remark
    // before.
    EXPECT_EQ(keptFlags(remark), (std::vector<bool>{false, true, true, false}));

    const std::vector<bool> heading = keptFlags(summaryReport(QDate(2026, 3, 5), {}));
    EXPECT_EQ(heading, std::vector<bool>(4, false)); // title, date, two footnotes
    const std::vector<bool> codes = keptFlags(
        codesReport(QDate(2026, 3, 5), {QStringLiteral("a"), QStringLiteral("b")}, {}));
    // Title, date, the column heading and two rows.
    EXPECT_EQ(codes, std::vector<bool>(5, false));
}

TEST(RemarkReports, HeadingThenEveryLineWrappedThenEndOfDocument)
{
    const QString title = QStringLiteral("Velmora Airport - Weather Summary Remarks (LST)");
    const PrintDocument doc = summaryReport(QDate(2026, 3, 5), {QStringLiteral("PREV  nil"), wordsOf(71)});
    // In this list every remark is followed by one more leftEdge, which is why two stand together
    // between the remarks. The footnotes are set in size 8, and size 12 has to return before the
    // first remark. Day and month are written without leading zeros.
    const PrintDocument expected = {
        PrintOp::top(600),
        PrintOp::fontSize(12),
        PrintOp::fontBold(false),
        PrintOp::fontName(QStringLiteral("Courier New")),
        PrintOp::leftEdge(600),
        PrintOp::line(title),
        PrintOp::leftEdge(600),
        PrintOp::line(QStringLiteral("Date: 5/3/2026")),
        PrintOp::leftEdge(600),
        PrintOp::fontSize(8),
        PrintOp::line(
            QStringLiteral("(The thunderstorm cessation is denoted 10 minutes after the last thunder heard)")),
        PrintOp::leftEdge(600),
        PrintOp::line(
            QStringLiteral("(Phenomena such as, dew, hoar frost and wet fog may contribute to precipitation)")),
        PrintOp::fontSize(12),
        PrintOp::blankLine(),
        PrintOp::leftEdge(600),
        PrintOp::line(QStringLiteral("PREV  nil")),
        PrintOp::leftEdge(600),
        PrintOp::leftEdge(600),
        PrintOp::line(wordsOf(70)),
        PrintOp::leftEdge(600),
        PrintOp::line(kIndent + wordsOf(71).mid(70)),
        PrintOp::leftEdge(600),
        PrintOp::endDocument(),
    };
    EXPECT_EQ(doc, expected);

    const PrintDocument continuity = continuityReport(QDate(2026, 12, 31), {QStringLiteral("PREV  nil")});
    EXPECT_EQ(continuity[5], PrintOp::line(QStringLiteral("Velmora Airport - Weather Continuity Remarks (UTC)")));
    EXPECT_EQ(continuity[7], PrintOp::line(QStringLiteral("Date: 31/12/2026")));
    // 15 operations of heading, footnotes included, then leftEdge, line and leftEdge for the
    // remark, and the end of the document.
    EXPECT_EQ(continuity.size(), 19u);
}

TEST(CodesReport, HeadingThenOneRowPerMetarLine)
{
    // The METAR text is padded to 49 characters so that the SYNOP column lines up. The heading has
    // 36 and gets 13 blanks; a longer text is not cut and pushes its SYNOP text to the right.
    const QStringList metar = {
        QStringLiteral("UTC    w'w'                   REw'w'"),
        QStringLiteral("00:00 ") + letters(43, 'M'), // 49 characters: no padding
        QStringLiteral("00:30 ") + letters(50, 'M'), // longer: the SYNOP text follows directly
        QStringLiteral("01:00                         "),
    };
    // One line fewer than the METAR list, to show that the last METAR row is still printed, with
    // padding alone after it.
    const QStringList synop = {
        QStringLiteral("LST UTC    ww W1W2 960ww"),
        QStringLiteral("02  00:00  61           "),
        QStringLiteral("    00:30               "),
    };
    const PrintDocument doc = codesReport(QDate(2026, 1, 9), metar, synop);
    const PrintDocument expected = {
        PrintOp::top(600),
        PrintOp::fontSize(12),
        PrintOp::fontBold(false),
        PrintOp::fontName(QStringLiteral("Courier New")),
        PrintOp::leftEdge(600),
        PrintOp::line(QStringLiteral("Velmora Airport - METAR & SYNOP Codes")),
        PrintOp::leftEdge(600),
        PrintOp::line(QStringLiteral("Date: 9/1/2026")),
        PrintOp::blankLine(),
        PrintOp::leftEdge(600),
        PrintOp::line(QStringLiteral("                 M E T A R                                    S Y N O P")),
        PrintOp::leftEdge(600),
        PrintOp::blankLine(),
        PrintOp::leftEdge(600),
        PrintOp::line(metar[0] + QString(13, QLatin1Char(' ')) + synop[0]),
        PrintOp::leftEdge(600),
        PrintOp::line(metar[1] + synop[1]),
        PrintOp::leftEdge(600),
        PrintOp::line(metar[2] + synop[2]),
        PrintOp::leftEdge(600),
        PrintOp::line(QStringLiteral("01:00") + QString(44, QLatin1Char(' '))), // no SYNOP line 3
        PrintOp::endDocument(),
    };
    EXPECT_EQ(doc, expected);
    // Checks the length of the column heading, whose runs of blanks are hard to count by eye.
    EXPECT_EQ(doc[10].text.size(), 71);
}

TEST(CodesReport, SynopLinesBeyondTheMetarListAreNotPrinted)
{
    const PrintDocument doc = codesReport(QDate(2026, 1, 9), {QStringLiteral("a")},
                                          {QStringLiteral("b"), QStringLiteral("c")});
    // Heading up to index 12, then leftEdge, the single row and the end: "c" has no METAR line
    // beside it and adds nothing. The assertion also guards the access to doc[14].
    ASSERT_EQ(doc.size(), 16u);
    EXPECT_EQ(doc[14], PrintOp::line(QStringLiteral("a") + QString(48, QLatin1Char(' ')) + QStringLiteral("b")));
}
