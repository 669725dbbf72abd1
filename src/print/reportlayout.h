#pragma once

#include "print/printop.h"

#include <QDate>
#include <QStringList>

namespace kv {

// Page settings shared by the three reports.
inline constexpr int kReportMargin = 600; // top of the first line, left edge of every line
inline constexpr int kBodyPoints = 12;
inline constexpr int kFootnotePoints = 8;
inline const QString kReportFont = QStringLiteral("Courier New");

// Remark reports: the first printed line of a remark holds 70 characters,
// each continuation six blanks of indent and 64 characters.
inline constexpr int kFirstLineWidth = 70;
inline constexpr int kContinuationIndent = 6;
// Codes report: the SYNOP text starts at character 50.
inline constexpr int kMetarColumnWidth = 49;

// "Date: d/m/yyyy", day and month without leading zeros.
QString dateLine(const QDate &date);

// The printed texts of one remark line, in order: the first at most 70
// characters, then continuations of six blanks and at most 64 characters,
// each broken after the last blank that fits. A word longer than the width
// is printed whole. Empty continuation pieces are not printed, so they are
// not in the list.
QStringList wrapRemark(const QString &sourceLine);

// Title, date line, the two footnotes in small print, a blank line.
void appendRemarkHeading(PrintDocument &doc, const QString &title, const QDate &date);
// One remark line, wrapped, each printed line at the left edge. The
// continuations are kept with the first line, so that a remark is printed
// whole on one page.
void appendWrappedRemark(PrintDocument &doc, const QString &sourceLine);

// The three reports.
PrintDocument continuityReport(const QDate &date, const QStringList &dayListLines);
PrintDocument summaryReport(const QDate &date, const QStringList &summaryLines);
// As many lines as the METAR list: each METAR line padded to 49 characters
// and the SYNOP line of the same index beside it (none when the SYNOP list
// is shorter).
PrintDocument codesReport(const QDate &date, const QStringList &metarLines, const QStringList &synopLines);

// The row of the codes report for line i of the two lists.
QString codesReportRow(const QStringList &metarLines, const QStringList &synopLines, qsizetype i);
// Every row of the codes report, one for each METAR line.
QStringList codesReportRows(const QStringList &metarLines, const QStringList &synopLines);

} // namespace kv
