// Prints reports to PDF files and reads them back with pdftotext.

#include "print/printer/reportprinter.h"
#include "print/reportlayout.h"
#include "print/sendreport.h"

#include "support/pdftext.h"

#include <QGuiApplication>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

using namespace kv;
using namespace kv::test;

namespace {

// Printing needs the GUI side of Qt; the tests run it offscreen.
void ensureGuiApplication()
{
    static int argc = 1;
    static char name[] = "reportprinter_tests";
    static char *argv[] = {name, nullptr};
    static QGuiApplication *app = new QGuiApplication(argc, argv);
    (void)app;
}

class PdfReport : public ::testing::Test {
protected:
    void SetUp() override { ensureGuiApplication(); }
    QString print(const PrintDocument &doc)
    {
        const QString path = dir.filePath(QStringLiteral("report.pdf"));
        printReport(doc, PrintTarget::pdf(path));
        return path;
    }
    QTemporaryDir dir;
};

// Words of one page that start a printed line, top to bottom.
std::vector<PdfWord> lineStarts(const std::vector<PdfWord> &words, int page)
{
    std::vector<PdfWord> starts;
    for (const PdfWord &w : words) {
        if (w.page == page && (starts.empty() || w.y > starts.back().y + 1))
            starts.push_back(w);
    }
    return starts;
}

} // namespace

TEST_F(PdfReport, CodesReportPrintsTheTwoListsSideBySide)
{
    const QStringList metar = {QStringLiteral("UTC    w'w'                   REw'w'"),
                               QStringLiteral("00:00 -RA BR                  RETS "),
                               QStringLiteral("00:30 ") + QString(43, QLatin1Char('M'))};
    const QStringList synop = {QStringLiteral("LST UTC    ww W1W2 960ww"), QStringLiteral("02  00:00  61           ")};
    const QString text = pdfLayoutText(print(codesReport(QDate(2026, 12, 5), metar, synop)));

    EXPECT_TRUE(text.contains(QStringLiteral("Velmora Airport - METAR & SYNOP Codes"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Date: 5/12/2026"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("M E T A R"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("S Y N O P"))) << text.toStdString();

    // In a fixed-pitch font the SYNOP column starts 49 characters right of
    // the METAR one; the width of a character is measured on the page.
    const std::vector<PdfWord> words = pdfWords(dir.filePath(QStringLiteral("report.pdf")));
    const auto find = [&](const QString &word, double y = -1) {
        for (const PdfWord &w : words) {
            if (w.text == word && (y < 0 || std::abs(w.y - y) < 1))
                return w;
        }
        return PdfWord{};
    };
    const PdfWord halfPast = find(QStringLiteral("00:30"));
    const double charWidth = (find(QString(43, QLatin1Char('M'))).x - halfPast.x) / 6;
    ASSERT_GT(charWidth, 5.0);
    const PdfWord utc = find(QStringLiteral("UTC"));
    EXPECT_NEAR(find(QStringLiteral("LST"), utc.y).x - utc.x, 49 * charWidth, 0.5);
    const PdfWord midnight = find(QStringLiteral("00:00"));
    EXPECT_NEAR(find(QStringLiteral("02"), midnight.y).x - midnight.x, 49 * charWidth, 0.5);
}

TEST_F(PdfReport, LongReportContinuesOnNewPagesBelowTheSameTopMargin)
{
    QStringList lines;
    for (int i = 0; i < 150; ++i)
        lines << QStringLiteral("%1 moderate rain").arg(i, 3, 10, QLatin1Char('0'));
    const std::vector<PdfWord> words = pdfWords(print(summaryReport(QDate(2026, 12, 22), lines)));
    ASSERT_FALSE(words.empty());

    // Every line is printed once, in order.
    std::vector<QString> numbers;
    for (const PdfWord &w : words) {
        if (w.text.size() == 3 && w.text[0].isDigit())
            numbers.push_back(w.text);
    }
    ASSERT_EQ(numbers.size(), 150u);
    EXPECT_EQ(numbers.front(), QStringLiteral("000"));
    EXPECT_EQ(numbers.back(), QStringLiteral("149"));

    const int pages = words.back().page;
    ASSERT_GE(pages, 2);
    const std::vector<PdfWord> first = lineStarts(words, 1);
    for (int page = 2; page <= pages; ++page) {
        const std::vector<PdfWord> starts = lineStarts(words, page);
        ASSERT_FALSE(starts.empty());
        // The first line of a continued page stands where the title stood.
        EXPECT_NEAR(starts.front().y, first.front().y, 1.0) << page;
        for (const PdfWord &w : starts)
            EXPECT_NEAR(w.x, first.front().x, 0.5) << page << " " << w.text.toStdString();
    }
}

// Remarks of three printed lines each, after `singleLines` remarks of one
// line: wherever a page ends, a remark whose lines do not all fit on it
// starts the next page whole. Remark k's words are all "rkk".
TEST_F(PdfReport, ARemarkIsNeverSplitAcrossPages)
{
    // Two reports, the second shifted by one line, so that at least one of
    // them reaches the end of its first page inside a remark.
    for (int singleLines : {0, 1}) {
        SCOPED_TRACE(singleLines);
        QStringList lines;
        for (int i = 0; i < singleLines; ++i)
            lines << QStringLiteral("00:00 nil");
        constexpr int kRemarks = 60;
        for (int k = 0; k < kRemarks; ++k) {
            QString line = QStringLiteral("01:00");
            while (line.size() < 150)
                line += QStringLiteral(" r%1").arg(k, 2, 10, QLatin1Char('0'));
            lines << line;
        }
        ASSERT_EQ(wrapRemark(lines.back()).size(), 3);
        const std::vector<PdfWord> words = pdfWords(print(summaryReport(QDate(2026, 12, 22), lines)));
        ASSERT_FALSE(words.empty());
        ASSERT_GE(words.back().page, 2);

        std::map<int, std::set<int>> pagesOfRemark;
        std::map<int, int> wordsOfRemark;
        for (const PdfWord &w : words) {
            if (w.text.size() >= 2 && w.text[0] == QLatin1Char('r') && w.text[1].isDigit()) {
                const int k = w.text.mid(1).toInt();
                pagesOfRemark[k].insert(w.page);
                ++wordsOfRemark[k];
            }
        }
        ASSERT_EQ(pagesOfRemark.size(), std::size_t{kRemarks});
        for (const auto &[k, pages] : pagesOfRemark) {
            EXPECT_EQ(pages.size(), 1u) << "remark " << k << " is split across pages";
            EXPECT_EQ(wordsOfRemark[k], wordsOfRemark[0]) << "remark " << k;
        }
        // Every page but the first begins with a remark's first line, at the
        // left edge: no page begins with an indented continuation.
        const double leftEdge = lineStarts(words, 1).front().x;
        for (int page = 2; page <= words.back().page; ++page)
            EXPECT_NEAR(lineStarts(words, page).front().x, leftEdge, 0.5) << page;
    }
}

TEST_F(PdfReport, ReportLinesStartAtTheLeftEdgeWithSixBlankContinuations)
{
    const QString longRemark = QStringLiteral(
        "12:05 heavy thunderstorm with heavy rain, snow flakes and hail showers ; mist, vis.<=5km");
    const std::vector<PdfWord> words = pdfWords(print(summaryReport(QDate(2026, 12, 22), {longRemark})));
    const std::vector<PdfWord> starts = lineStarts(words, 1);
    ASSERT_EQ(starts.size(), 6u); // title, date, two footnotes, two lines of the remark
    EXPECT_EQ(starts[4].text, QStringLiteral("12:05"));
    EXPECT_EQ(starts[5].text, QStringLiteral("showers"));
    // 600 units are 30 points; the printable area may begin a little inside the paper.
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(starts[i].x, starts[0].x, 0.5) << i;
    EXPECT_GE(starts[0].x, 30.0);
    // The continuation is indented by six characters, as wide as "12:05 ".
    double heavyX = 0;
    for (const PdfWord &w : words) {
        if (w.text == QStringLiteral("heavy")) {
            heavyX = w.x;
            break;
        }
    }
    EXPECT_NEAR(starts[5].x - starts[4].x, heavyX - starts[4].x, 0.5);
    EXPECT_GT(heavyX, starts[4].x);
}

TEST_F(PdfReport, UnwritablePdfIsAPrintError)
{
    const QString path = dir.filePath(QStringLiteral("missing/report.pdf"));
    try {
        printReport(summaryReport(QDate(2026, 12, 22), {QStringLiteral("PREV  nil")}), PrintTarget::pdf(path));
        FAIL() << "printed to " << path.toStdString();
    } catch (const PrintError &error) {
        EXPECT_TRUE(error.message().contains(path)) << error.message().toStdString();
    }
}

TEST_F(PdfReport, NoDefaultPrinterIsAPrintError)
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a default printer; nothing is sent to it";
    try {
        printReport(summaryReport(QDate(2026, 12, 22), {QStringLiteral("PREV  nil")}), PrintTarget::defaultPrinter());
        FAIL() << "printed without a printer";
    } catch (const PrintError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("No default printer is installed"));
    }
}

// The job carries its title as its name in the print queue (and the PDF's
// title); the title names what is printed and the day.
TEST_F(PdfReport, TheJobIsNamedByItsTitle)
{
    const QString title = printJobTitle(QStringLiteral("remarks"), QDate(2027, 1, 3));
    EXPECT_EQ(title.toStdString(), "Kestrovane \u2013 remarks 2027-01-03");
    PrintTarget target = PrintTarget::pdf(dir.filePath(QStringLiteral("report.pdf")));
    EXPECT_TRUE(openPrinter(target).printer->docName().isEmpty()) << "untitled, Qt's own";
    target.title = title;
    const OpenedPrinter opened = openPrinter(target);
    EXPECT_EQ(opened.printer->docName(), title);
    EXPECT_EQ(opened.where, target.pdfPath);
    EXPECT_EQ(printReport(summaryReport(QDate(2027, 1, 3), {QStringLiteral("PREV  nil")}), target), target.pdfPath);
}
