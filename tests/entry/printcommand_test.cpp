// "Print" of the entry window, and printers that refuse a report.

#include "windowfixture.h"

#include "support/records.h"

#include <QDialog>
#include <QPushButton>
#include <QTest>

using namespace kv;
using namespace kv::test;

namespace {

const CodeRow kMist = samples::kMist;
// Thunder, heavy mixed showers, mist and a squall: longer than one printed line.
const CodeRow kStorm = samples::kStorm;
const CodeRow kSquall = at(samples::kSquall, "11:00");

const char *const kFootnotes[] = {
    "(The thunderstorm cessation is denoted 10 minutes after the last thunder heard)",
    "(Phenomena such as, dew, hoar frost and wet fog may contribute to precipitation)",
};

using PrintCommand = WindowTest;

} // namespace

TEST_F(PrintCommand, PrintsTheContinuityRemarksAndEndsOnTheLastRow)
{
    put(kDay, {kMist, kStorm, kSquall});
    openWired();
    selectLine(1);
    ASSERT_TRUE(checked("Option16"));

    press("Command10");
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printedLines(printed[0]),
              QStringList({"Velmora Airport - Weather Continuity Remarks (UTC)", "Date: 5/3/2026", kFootnotes[0],
                           kFootnotes[1], "PREV  nil", "06:00 mist",
                           "09:00 heavy thunderstorm with heavy rain, snow flakes and hail ",
                           "      showers ; mist, vis.<=5km ; squall", "11:00 squall"}));
    EXPECT_EQ(printed[0].back(), PrintOp::endDocument());

    // The last row is selected with its state, remark and time; the panel's
    // controls still show the record selected before.
    EXPECT_EQ(selectedLine(), 3);
    EXPECT_EQ(label("Label1"), "squall");
    EXPECT_EQ(label("Label2"), "11:00");
    EXPECT_TRUE(checked("Option16"));
    EXPECT_FALSE(checked("Option37"));

    // Recording right away works on the last row: its time may now move up
    // to the present minute, and the record moves with it.
    setTime(at(11, 30));
    EXPECT_EQ(label("Label2"), "11:30");
    press("Command6");
    EXPECT_EQ(shownTexts("confirm"), QStringList({"CONFIRM MODIFICATION?"}));
    EXPECT_EQ(recordsOf(kDay), std::vector<CodeRow>({kMist, kStorm, rec({1, 12, 15, 37}, "11:30")}));
}

TEST_F(PrintCommand, DayWithoutRecordsPrintsItsCarriedOverState)
{
    openWired();
    press("Command10");
    ASSERT_EQ(printed.size(), 1u);
    const QStringList lines = printedLines(printed[0]);
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[4], "PREV  nil");
    EXPECT_EQ(selectedLine(), 0);
}

// A printer that is missing or not ready ends the program, whichever
// window's "Print" met it.
TEST_F(PrintCommand, RefusedReportEndsTheProgramWithThePrintersMessage)
{
    put(kDay, {kMist});
    openWired();
    printerFault = "No default printer is installed";
    const auto printIn = [this](const char *command) {
        whenModalOpens([](QDialog &dialog) {
            QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        });
        press(command);
    };

    press("Command10");
    EXPECT_EQ(failures(), QStringList({printerFault}));
    EXPECT_EQ(ended, 1);
    printIn("Command7");
    EXPECT_EQ(failures().size(), 2);
    EXPECT_EQ(ended, 2);
    printIn("Command12");
    EXPECT_EQ(failures(), QStringList({printerFault, printerFault, printerFault}));
    EXPECT_EQ(ended, 3);
    EXPECT_TRUE(printed.empty());
}

// Each window's job is titled with what it prints and the day it shows,
// and the observer is told where it went.
TEST_F(PrintCommand, EachJobIsTitledAndSaysWhereItWent)
{
    put(kDay, {kMist});
    openWired();
    const auto printIn = [this](const char *command) {
        whenModalOpens([](QDialog &dialog) {
            QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        });
        press(command);
    };
    press("Command10");
    printIn("Command7");
    printIn("Command12");
    EXPECT_EQ(printedTitles.join("|").toStdString(),
              "Kestrovane \u2013 remarks 2026-03-05|Kestrovane \u2013 codes 2026-03-05|"
              "Kestrovane \u2013 summary 2026-03-05");
    const QStringList told = shownTexts("inform");
    ASSERT_EQ(told.size(), 3);
    EXPECT_EQ(told[0].toStdString(), "\"Kestrovane \u2013 remarks 2026-03-05\" went to the printer TestQueue.");
    EXPECT_TRUE(failures().isEmpty());
}
