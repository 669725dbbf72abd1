// Runs the built kestrovane-report for the summary and the printed reports.

#include "support/pdftext.h"
#include "support/records.h"
#include "support/tempdatadir.h"
#include "toolrun.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace kv;
using namespace kv::test;

namespace {

const QDate kDay(2026, 12, 21);

// Thunder, heavy mixed showers, mist and a squall: longer than one printed line.
const CodeRow kStorm = at(samples::kStorm, "10:00");
const CodeRow kFog = at(samples::kFog, "22:30");
const CodeRow kRain = at(samples::kRain, "21:00");
const CodeRow kSquall = at(samples::kSquall, "23:00");

const char *const kFootnotes[] = {
    "(The thunderstorm cessation is denoted 10 minutes after the last thunder heard)",
    "(Phenomena such as, dew, hoar frost and wet fog may contribute to precipitation)",
};

class ReportToolPrinting : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.writeRaw(kDay.addDays(-1), dayBytes({kRain, kSquall}));
        dir.writeRaw(kDay, dayBytes({kStorm, kFog}));
    }

    ToolRun run(const QString &view, const QString &pdf = {}) const
    {
        QStringList arguments = {QStringLiteral("--data-dir"),
                                 dir.path(),
                                 QStringLiteral("--now"),
                                 QStringLiteral("2026-12-22T12:00:00"),
                                 QStringLiteral("--date"),
                                 kDay.toString(Qt::ISODate),
                                 view};
        if (!pdf.isEmpty())
            arguments << QStringLiteral("--pdf") << pdf;
        // The tool has to find its own way to print without a display.
        RunSetup setup;
        setup.environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        setup.environment.remove(QStringLiteral("DISPLAY"));
        setup.environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        // As under a nightly job or root's shell.
        setup.environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        return runTool(arguments, setup);
    }

    QString pdfPath() const { return QDir(dir.path()).filePath(QStringLiteral("report.pdf")); }

    // Runs a view into a PDF and returns its text.
    QString printed(const QString &view) const
    {
        const ToolRun result = run(view, pdfPath());
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_TRUE(result.out.isEmpty());
        return pdfLayoutText(pdfPath());
    }

    static void expectHeading(const QString &text, const char *title)
    {
        const QStringList lines = text.split(QLatin1Char('\n'));
        ASSERT_GE(lines.size(), 4) << text.toStdString();
        EXPECT_EQ(lines[0], QLatin1String(title));
        EXPECT_EQ(lines[1], QLatin1String("Date: 21/12/2026"));
        EXPECT_EQ(lines[2], QLatin1String(kFootnotes[0]));
        EXPECT_EQ(lines[3], QLatin1String(kFootnotes[1]));
    }

    TempDataDir dir;
};

} // namespace

TEST_F(ReportToolPrinting, SummaryViewListsTheLocalDayAndWritesItsFile)
{
    const ToolRun result = run(QStringLiteral("summary"));
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, QByteArray("PREV  moderate rain\n"
                                     "01:00 squall\n"
                                     "12:00 heavy thunderstorm with heavy rain, snow flakes and hail showers"
                                     " ; mist, vis.<=5km ; squall\n"));
    QFile file(QDir(dir.path()).filePath(QStringLiteral("20261221.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("\"PREV  moderate rain\"\r\n"
                                         "\"01:00 squall\"\r\n"
                                         "\"12:00 heavy thunderstorm with heavy rain, snow flakes and hail showers"
                                         " ; mist, vis.<=5km ; squall\"\r\n"));
}

TEST_F(ReportToolPrinting, RemarksPdfHasHeadingAndWrappedRemarks)
{
    const QString text = printed(QStringLiteral("remarks"));
    expectHeading(text, "Velmora Airport - Weather Continuity Remarks (UTC)");
    // pdftotext shows a run of blanks inside a line as one; the indent stays.
    EXPECT_TRUE(
        text.contains(QStringLiteral("\nPREV squall\n"
                                     "10:00 heavy thunderstorm with heavy rain, snow flakes and hail\n"
                                     "      showers ; mist, vis.<=5km ; squall\n"
                                     "22:30 fog, vis.decreasing\n")))
        << text.toStdString();
}

TEST_F(ReportToolPrinting, SummaryPdfHasHeadingAndTheLocalDay)
{
    QFile::remove(QDir(dir.path()).filePath(QStringLiteral("20261221.txt")));
    const QString text = printed(QStringLiteral("summary"));
    expectHeading(text, "Velmora Airport - Weather Summary Remarks (LST)");
    EXPECT_TRUE(
        text.contains(QStringLiteral("\nPREV moderate rain\n"
                                     "01:00 squall\n"
                                     "12:00 heavy thunderstorm with heavy rain, snow flakes and hail\n"
                                     "      showers ; mist, vis.<=5km ; squall\n")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("fog, vis"))); // 22:30 UTC belongs to the next local day
    // Printing the summary goes through opening it, which writes its file.
    EXPECT_TRUE(QFile::exists(QDir(dir.path()).filePath(QStringLiteral("20261221.txt"))));
}

TEST_F(ReportToolPrinting, UnwritablePdfFailsNamingTheFile)
{
    const QString path = QDir(dir.path()).filePath(QStringLiteral("missing/report.pdf"));
    const ToolRun result = run(QStringLiteral("remarks"), path);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains(("kestrovane-report: The PDF file " + path + " cannot be written").toUtf8()))
        << result.err.toStdString();
}

TEST_F(ReportToolPrinting, CodesPdfHasBothListsSideBySide)
{
    const ToolRun listed = run(QStringLiteral("codes"));
    ASSERT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    const QStringList rows = QString::fromUtf8(listed.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 1 + 49);
    // The fog slot after the storm: its recent weather from column 31, the
    // SYNOP line from character 50.
    EXPECT_TRUE(
        rows.contains(QStringLiteral("22:30  FG                     RETSGRSN"
                                     "               22:30  46           ")));

    const QStringList lines = printed(QStringLiteral("codes")).split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], QLatin1String("Velmora Airport - METAR & SYNOP Codes"));
    EXPECT_EQ(lines[1], QLatin1String("Date: 21/12/2026"));
    // pdftotext lays the blanks out anew, so the rows are compared word by word.
    QStringList printedRows;
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QString row = QString(lines[i]).remove(QLatin1Char('\f')).simplified();
        if (!row.isEmpty())
            printedRows << row;
    }
    ASSERT_EQ(printedRows.size(), 1 + rows.size());
    EXPECT_EQ(printedRows[0], QLatin1String("M E T A R S Y N O P"));
    for (qsizetype i = 0; i < rows.size(); ++i)
        EXPECT_EQ(printedRows[i + 1], rows[i].simplified()) << "row " << i;
}

TEST_F(ReportToolPrinting, PrintingRunWithoutARuntimeDirectorySaysNothingOnStandardError)
{
    const ToolRun result = run(QStringLiteral("remarks"), pdfPath());
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, QByteArray());
    EXPECT_GT(QFile(pdfPath()).size(), 0);
}

// The tool lists on Qt Core alone and loads its printing part only to print:
// a copy of the tool without the part beside it lists as the built tool
// does, and a printing run fails, naming the part, and writes no PDF.
TEST_F(ReportToolPrinting, ListsWithoutItsPrintingPartAndFailsOnlyToPrint)
{
    const TempDataDir elsewhere;
    const QString copy = QDir(elsewhere.path()).filePath(QStringLiteral("kestrovane-report"));
    ASSERT_TRUE(QFile::copy(reportToolPath(), copy));
    ASSERT_TRUE(QFile::setPermissions(copy, QFile::permissions(reportToolPath())));
    const QStringList listing = {QStringLiteral("--data-dir"), dir.path(),
                                 QStringLiteral("--now"),      QStringLiteral("2026-12-22T12:00:00"),
                                 QStringLiteral("--date"),     kDay.toString(Qt::ISODate),
                                 QStringLiteral("remarks")};

    const ToolRun listed = runProgram(copy, listing);
    EXPECT_EQ(listed.exitCode, 0) << listed.err.constData();
    EXPECT_EQ(listed.out, runTool(listing).out);

    const ToolRun printed = runProgram(copy, listing + QStringList{QStringLiteral("--pdf"), pdfPath()});
    EXPECT_EQ(printed.exitCode, 1);
    EXPECT_TRUE(printed.err.contains("the PDF printing part cannot be loaded")) << printed.err.constData();
    EXPECT_FALSE(QFile::exists(pdfPath()));
}
