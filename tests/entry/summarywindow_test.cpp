// "Summary": the local day's summary opened from the entry window, and the
// state the entry window is left in.

#include "windowfixture.h"

#include "entry/datetexts.h"
#include "print/reportlayout.h"
#include "summary/summary.h"
#include "support/records.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QAbstractItemView>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace kv;
using namespace kv::test;

namespace {

const CodeRow kRain = at(samples::kRain, "21:30");
const CodeRow kFog = at(samples::kFog, "22:10");
const CodeRow kSquall = at(samples::kSquall, "01:00");
const CodeRow kMist = at(samples::kMist, "09:15");

class SummaryCommand : public WindowTest {
protected:
    // Opens the summary and returns what its list shows.
    QStringList openSummary(bool print = false)
    {
        QStringList shown;
        whenModalOpens([&](QDialog &dialog) {
            EXPECT_EQ(dialog.objectName(), "Form3");
            EXPECT_EQ(dialog.parentWidget(), window.get());
            // The window opens ready to be closed: the keyboard is on
            // "Close", the list's first line is not framed for it.
            dialog.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
            EXPECT_EQ(QApplication::focusWidget(), dialog.findChild<QWidget *>(QStringLiteral("Command2")));
            EXPECT_EQ(dialog.focusWidget(), dialog.findChild<QWidget *>(QStringLiteral("Command2")));
            EXPECT_FALSE(dialog.findChild<QAbstractItemView *>(QStringLiteral("List1"))->currentIndex().isValid());
            shown = linesOf(dialog.findChild<QAbstractItemView *>(QStringLiteral("List1")));
            if (print)
                QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        });
        press("Command12");
        return shown;
    }
    QByteArray summaryFile(const QDate &date) const
    {
        QFile file(summaryFilePath(dir.store(), date));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }
    // A squall on an otherwise clear panel, processed.
    void processSquall()
    {
        click("Option37");
        press("Command1");
    }
};

} // namespace

TEST_F(SummaryCommand, ListsTheLocalDayWritesItsFileAndReturnsToTheLastRecord)
{
    put(kDay.addDays(-1), {kRain, kFog});
    put(kDay, {kSquall, kMist});
    openWired();
    selectLine(1);
    ASSERT_EQ(label("Label2"), "01:00");

    const QStringList expected = {"PREV  moderate rain", "00:10  fog, vis.decreasing", "03:00 squall", "11:15 mist"};
    EXPECT_EQ(openSummary(), expected);
    EXPECT_EQ(summaryFile(kDay), QByteArray("\"PREV  moderate rain\"\r\n"
                                            "\"00:10  fog, vis.decreasing\"\r\n"
                                            "\"03:00 squall\"\r\n"
                                            "\"11:15 mist\"\r\n"));

    // The selected date is unchanged and its last record selected, in UTC.
    EXPECT_EQ(shownDate(), kDay);
    EXPECT_EQ(label("Label3"), shortDate(kDay));
    EXPECT_EQ(listLines(), QStringList({"PREV   fog, vis.decreasing", "01:00 squall", "09:15 mist"}));
    EXPECT_EQ(selectedLine(), 2);
    EXPECT_EQ(label("Label1"), "mist");
    EXPECT_EQ(label("Label2"), "09:15");
    EXPECT_TRUE(panelShows().sameCodes(kMist));
    EXPECT_TRUE(checked("Option16")) << "the panel shows the last record";
    EXPECT_TRUE(messages.shown.empty());

    // A record made right away, without touching the time, goes to the UTC
    // time the window shows (not the LST one the summary listed): the mist
    // on the panel with a squall added.
    processSquall();
    press("Command6");
    EXPECT_EQ(shownTexts("confirm"), QStringList({"CONFIRM MODIFICATION?"}));
    EXPECT_EQ(recordsOf(kDay), std::vector<CodeRow>({kSquall, rec({1, 12, 16, 37}, "09:15")}));
}

TEST_F(SummaryCommand, PrintSendsTheSummaryReport)
{
    put(kDay.addDays(-1), {kRain, kFog});
    put(kDay, {kSquall, kMist});
    openWired();
    const QStringList shown = openSummary(true);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0], summaryReport(kDay, shown));
    EXPECT_EQ(printedLines(printed[0]),
              QStringList({"Velmora Airport - Weather Summary Remarks (LST)", "Date: 5/3/2026",
                           "(The thunderstorm cessation is denoted 10 minutes after the last thunder heard)",
                           "(Phenomena such as, dew, hoar frost and wet fog may contribute to precipitation)",
                           "PREV  moderate rain", "00:10  fog, vis.decreasing", "03:00 squall", "11:15 mist"}));
}

// The records from 22:00 UTC on belong to the next local day and are not
// listed; the entry window still ends on the day's last record, so the next
// record cannot land out of minute order.
TEST_F(SummaryCommand, RecordsOfTheNextLocalDayLeaveTheLastRecordSelected)
{
    const QDate past = kDay.addDays(-1);
    put(past, {rec({3, 9, 43, 12, 15, 34}, "21:00"), rec({1, 12, 20, 40, 34}, "22:00"), rec({1, 12, 16, 34}, "23:00")});
    openWired();
    press("Command8");
    ASSERT_EQ(shownDate(), past);

    EXPECT_EQ(openSummary(), QStringList({"PREV  nil", "23:00 moderate rain"}));
    EXPECT_EQ(shownDate(), past);
    EXPECT_EQ(selectedLine(), 3);
    EXPECT_EQ(label("Label1"), "mist");
    EXPECT_EQ(label("Label2"), "23:00");

    processSquall(); // added to the mist the panel shows
    press("Command6");
    EXPECT_EQ(recordsOf(past),
              std::vector<CodeRow>({rec({3, 9, 43, 12, 15, 34}, "21:00"), rec({1, 12, 20, 40, 34}, "22:00"),
                                    rec({1, 12, 16, 37}, "23:00")}));
}

TEST_F(SummaryCommand, UnwritableSummaryFileEndsTheProgram)
{
    put(kDay, {kSquall});
    openWired();
    // A directory where the summary file belongs cannot be replaced by a file.
    ASSERT_TRUE(QDir().mkpath(summaryFilePath(dir.store(), kDay)));
    bool windowOpened = false;
    QObject watch;
    QTimer::singleShot(0, &watch, [&] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            windowOpened = true;
            w->close();
        }
    });
    press("Command12");
    EXPECT_FALSE(windowOpened);
    ASSERT_EQ(failures().size(), 1);
    EXPECT_TRUE(failures()[0].contains("20260305.txt")) << failures()[0].toStdString();
    EXPECT_EQ(ended, 1);
}
