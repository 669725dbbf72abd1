/*
 * Turns lists of text lines into the steps of a print job, without touching a printer. The reports
 * share a top block that sets position and font before the title, and they close with an end step.
 * The two remark reports run through one builder and differ only in title and lines; their lines
 * are wrapped, while the codes report joins two lists into columns and does not wrap its rows.
 */
#include "print/reportlayout.h"

namespace kv {

namespace {

const QString kContinuityTitle = QStringLiteral("Velmora Airport - Weather Continuity Remarks (UTC)");
const QString kCodesTitle = QStringLiteral("Velmora Airport - METAR & SYNOP Codes");
const QString kSummaryTitle = QStringLiteral("Velmora Airport - Weather Summary Remarks (LST)");

const QString kThunderFootnote = QStringLiteral(
    "(The thunderstorm cessation is denoted 10 minutes after the last thunder heard)");
const QString kPrecipitationFootnote = QStringLiteral(
    "(Phenomena such as, dew, hoar frost and wet fog may contribute to precipitation)");

const QString kCodesColumnHeading = QStringLiteral(
    "                 M E T A R                                    S Y N O P");

const QString kIndent(kContinuationIndent, QLatin1Char(' '));

// The pieces of a remark line as the printer gets them, an indent in front
// of every piece after the first. A piece that is only the indent (an empty
// last piece) is handed on too; the caller prints nothing for it.
QStringList wrapPieces(const QString &sourceLine)
{
    QStringList pieces;
    int width = kFirstLineWidth;
    QString rest = sourceLine;
    // The width shrinks once, after the first piece, from 70 to 64: with the six blanks in front,
    // a continuation again ends at character 70 at the latest.
    auto emitPiece = [&](const QString &piece) {
        pieces << (pieces.isEmpty() ? piece : kIndent + piece);
        if (pieces.size() == 1)
            width -= kContinuationIndent;
    };
    while (!rest.isEmpty()) {
        qsizetype breakAt = rest.size();
        // With the last fitting blank at index 66 of a 100-character line, breakAt is 67: the
        // first piece takes 67 characters and 33 remain. No blank at all makes lastIndexOf return
        // -1, so breakAt becomes 0.
        if (breakAt > width) {
            // Break after the last blank that still fits; the blank stays on this line.
            breakAt = rest.left(width).lastIndexOf(QLatin1Char(' ')) + 1;
            if (breakAt == 0)
                break; // one word longer than the width: printed whole below
        }
        emitPiece(rest.left(breakAt));
        rest = rest.mid(breakAt);
    }
    // After a complete loop `rest` is empty and this adds the indent-only piece. An empty source
    // line never enters the loop and gives one empty piece without indent, which is printed as an
    // empty line. After the break it is the whole remainder, including words behind the long one.
    emitPiece(rest);
    return pieces;
}

// Each step acts on the lines that come after it, so position, font and left edge must precede the
// title.
void appendReportTop(PrintDocument &doc, const QString &title, const QDate &date)
{
    doc.push_back(PrintOp::top(kReportMargin));
    doc.push_back(PrintOp::fontSize(kBodyPoints));
    doc.push_back(PrintOp::fontBold(false));
    doc.push_back(PrintOp::fontName(kReportFont));
    doc.push_back(PrintOp::leftEdge(kReportMargin));
    doc.push_back(PrintOp::line(title));
    doc.push_back(PrintOp::leftEdge(kReportMargin));
    doc.push_back(PrintOp::line(dateLine(date)));
}

PrintDocument remarkReport(const QString &title, const QDate &date, const QStringList &lines)
{
    PrintDocument doc;
    appendRemarkHeading(doc, title, date);
    for (const QString &line : lines)
        appendWrappedRemark(doc, line);
    doc.push_back(PrintOp::endDocument());
    return doc;
}

} // namespace

QString dateLine(const QDate &date)
{
    // The year is padded to four digits: 5 March 2024 gives "Date: 5/3/2024".
    return QStringLiteral("Date: %1/%2/%3").arg(date.day()).arg(date.month()).arg(date.year(), 4, 10, QLatin1Char('0'));
}

QStringList wrapRemark(const QString &sourceLine)
{
    QStringList printed = wrapPieces(sourceLine);
    printed.removeAll(kIndent);
    return printed;
}

void appendRemarkHeading(PrintDocument &doc, const QString &title, const QDate &date)
{
    appendReportTop(doc, title, date);
    doc.push_back(PrintOp::leftEdge(kReportMargin));
    doc.push_back(PrintOp::fontSize(kFootnotePoints));
    doc.push_back(PrintOp::line(kThunderFootnote));
    doc.push_back(PrintOp::leftEdge(kReportMargin));
    doc.push_back(PrintOp::line(kPrecipitationFootnote));
    // Back to body size before the blank line, whose height follows the font size in force.
    doc.push_back(PrintOp::fontSize(kBodyPoints));
    doc.push_back(PrintOp::blankLine());
}

void appendWrappedRemark(PrintDocument &doc, const QString &sourceLine)
{
    bool first = true;
    for (const QString &piece : wrapPieces(sourceLine)) {
        // Set for an indent-only piece as well; without a Line step after it, it prints nothing.
        doc.push_back(PrintOp::leftEdge(kReportMargin));
        if (piece != kIndent)
            doc.push_back(first ? PrintOp::line(piece) : PrintOp::continuationLine(piece));
        first = false;
    }
}

PrintDocument continuityReport(const QDate &date, const QStringList &dayListLines)
{
    return remarkReport(kContinuityTitle, date, dayListLines);
}

PrintDocument summaryReport(const QDate &date, const QStringList &summaryLines)
{
    return remarkReport(kSummaryTitle, date, summaryLines);
}

QString codesReportRow(const QStringList &metarLines, const QStringList &synopLines, qsizetype i)
{
    // `i` must not be negative. Past the end of the SYNOP list the row is the padded METAR text
    // alone. leftJustified does not cut, so a METAR line over 49 characters pushes the SYNOP text
    // to the right.
    const QString synop = i < synopLines.size() ? synopLines[i] : QString();
    return metarLines.value(i).leftJustified(kMetarColumnWidth, QLatin1Char(' ')) + synop;
}

QStringList codesReportRows(const QStringList &metarLines, const QStringList &synopLines)
{
    QStringList rows;
    rows.reserve(metarLines.size());
    for (qsizetype i = 0; i < metarLines.size(); ++i)
        rows << codesReportRow(metarLines, synopLines, i);
    return rows;
}

PrintDocument codesReport(const QDate &date, const QStringList &metarLines, const QStringList &synopLines)
{
    PrintDocument doc;
    appendReportTop(doc, kCodesTitle, date);
    doc.push_back(PrintOp::blankLine());
    doc.push_back(PrintOp::leftEdge(kReportMargin));
    doc.push_back(PrintOp::line(kCodesColumnHeading));
    doc.push_back(PrintOp::leftEdge(kReportMargin));
    doc.push_back(PrintOp::blankLine());
    for (const QString &row : codesReportRows(metarLines, synopLines)) {
        doc.push_back(PrintOp::leftEdge(kReportMargin));
        doc.push_back(PrintOp::line(row));
    }
    doc.push_back(PrintOp::endDocument());
    return doc;
}

} // namespace kv
