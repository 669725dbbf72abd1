// "Codes": the codes window opened from the entry window.

#include "windowfixture.h"

#include "codes/codeslines.h"
#include "print/reportlayout.h"
#include "support/records.h"
#include "units/twips.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QAbstractItemView>
#include <QPushButton>
#include <QTest>

using namespace kv;
using namespace kv::test;

namespace {

// The one record most tests here share. Stored at 10:05, it shows up as RA on the 10:30 METAR line
// and as 62 on the 11:00 SYNOP line.
const CodeRow kModerateRain = at(samples::kRain, "10:05");

// Adds a way to read the codes window to the shared window fixture. Command7 is the entry window's
// button that opens it.
class CodesCommand : public WindowTest {
protected:
    // The two lists the window shows, read while it is open.
    struct Shown {
        QStringList metar;
        QStringList synop;
    };
    // Opens the codes window, copies both lists and returns them once it has closed again. The
    // copy has to be taken while the dialog exists, so it happens in the callback.
    Shown openCodes()
    {
        Shown shown;
        whenModalOpens([&](QDialog &dialog) {
            shown.metar = linesOf(dialog.findChild<QAbstractItemView *>(QStringLiteral("List1")));
            shown.synop = linesOf(dialog.findChild<QAbstractItemView *>(QStringLiteral("List2")));
        });
        // The callback must be registered before this click, because the click does not return
        // until the modal window is closed.
        press("Command7");
        return shown;
    }
};

// Finds a control by object name. GoogleTest's ASSERT macros need a function returning void, so a
// missing widget is reported with EXPECT and null is still returned to the caller.
template <typename T> T *child(const QDialog &dialog, const char *name)
{
    T *widget = dialog.findChild<T *>(QLatin1String(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

} // namespace

TEST_F(CodesCommand, OpensModallyWithItsControls)
{
    openWired();
    // Proves that the callback ran. Without it, every check inside would be skipped unnoticed if
    // no window opened.
    bool inspected = false;
    whenModalOpens([&](QDialog &dialog) {
        inspected = true;
        EXPECT_EQ(dialog.objectName(), "Form2");
        EXPECT_EQ(dialog.windowTitle(), "Kestrovane - Codes");
        EXPECT_TRUE(dialog.isModal());
        EXPECT_EQ(dialog.parentWidget(), window.get());
        EXPECT_EQ(dialog.size(), QSize(twipsToPx(9885), twipsToPx(8460)));
        // Equal minimum and maximum sizes mean that the user cannot resize the window.
        EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
        EXPECT_FALSE(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

        // One expected control. The rectangle holds left, top, width and height in twips and is
        // converted to pixels only when compared.
        struct Control {
            const char *name;
            QString caption;
            const char *family;
            qreal points;
            bool bold;
            QRect twips;
        };
        // The lists have an empty caption because only labels and push buttons have their text
        // compared below.
        const Control controls[] = {
            {"Label2", "M  E  T  A  R", "Times New Roman", 14.25, true, {2415, 0, 1800, 330}},
            {"Label3", "S  Y  N  O  P", "Times New Roman", 14.25, true, {7350, 0, 1695, 330}},
            {"Label1", "Date: 5/3/2026", "Times New Roman", 14.25, false, {210, 7980, 2745, 330}},
            {"List1", {}, "Courier New", 8.25, false, {210, 315, 6210, 7410}},
            {"List2", {}, "Courier New", 8.25, false, {6615, 315, 3060, 7410}},
            {"Command1", "Print", "Times New Roman", 8.25, true, {6615, 7875, 1380, 540}},
            {"Command2", "Close", "Times New Roman", 8.25, true, {8295, 7875, 1380, 540}},
        };
        for (const Control &c : controls) {
            SCOPED_TRACE(c.name);
            QWidget *w = child<QWidget>(dialog, c.name);
            // A failed ASSERT leaves only this callback, not the test. It still keeps the lines
            // below from using a null widget.
            ASSERT_NE(w, nullptr);
            if (auto *l = qobject_cast<QLabel *>(w)) {
                EXPECT_EQ(l->text(), c.caption);
            }
            if (auto *b = qobject_cast<QPushButton *>(w)) {
                EXPECT_EQ(b->text(), c.caption);
            }
            EXPECT_EQ(w->font().family(), c.family);
            EXPECT_DOUBLE_EQ(w->font().pointSizeF(), c.points);
            EXPECT_EQ(w->font().bold(), c.bold);
            EXPECT_EQ(w->geometry(), twipsRect(c.twips.x(), c.twips.y(), c.twips.width(), c.twips.height()));
        }
        // The list lines keep their groups in columns only in a fixed-pitch font.
        for (const char *list : {"List1", "List2"})
            EXPECT_TRUE(child<QWidget>(dialog, list)->font().fixedPitch()) << list;
        EXPECT_EQ(QApplication::activeModalWidget(), &dialog) << "the entry window takes no input meanwhile";
        // The window opens ready to be closed: the keyboard is on "Close",
        // no list heading is framed for it.
        dialog.activateWindow();
        // QApplication::focusWidget() reports a widget only while its window is active, so the
        // focus checks have to wait for activation.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(dialog, "Command2"));
        EXPECT_EQ(dialog.focusWidget(), child<QWidget>(dialog, "Command2"));
        for (const char *list : {"List1", "List2"})
            EXPECT_FALSE(child<QAbstractItemView>(dialog, list)->currentIndex().isValid()) << list;
    });
    press("Command7");
    EXPECT_TRUE(inspected);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "\"Close\" ends the window";
}

// Today at 10:40: the slots run up to 11:00, the first half hour after now.
TEST_F(CodesCommand, ListsTheCodesOfTheLoadedDayAndChangesNothing)
{
    clock.set(utc(kDay, 10, 40));
    put(kDay, {kModerateRain});
    openWired();
    // Kept as raw bytes, so that even a rewrite holding the same records in another form would be
    // noticed.
    const QByteArray fileBefore = fileOf(kDay);
    press("Command1"); // a processed panel that is not recorded stays as it is
    const PanelState panelBefore = panelShows();

    const Shown shown = openCodes();
    // The expected lines are computed from the window's own loaded day and the same clock. The
    // literal strings further down pin the text itself, which this comparison alone would not.
    const CodesTables tables = makeCodes(window->loadedDay(), clock);
    EXPECT_EQ(shown.metar, metarLines(tables));
    EXPECT_EQ(shown.synop, synopLines(tables));
    ASSERT_EQ(shown.metar.size(), 1 + 23);
    ASSERT_EQ(shown.synop.size(), 1 + 23);
    EXPECT_EQ(shown.metar[0], "UTC    w'w'                   REw'w'");
    EXPECT_EQ(shown.synop[0], "LST UTC    ww W1W2 960ww");
    // A line without a code is padded to 30 characters, 5 + 25 here and 9 + 21 on the next line,
    // which is where the REw'w' column of the heading starts.
    EXPECT_EQ(shown.metar[21], "10:00" + QString(25, ' '));
    EXPECT_EQ(shown.metar[22], "10:30  RA" + QString(21, ' '));
    // Local time runs two hours ahead of UTC in these lines, so 11:00 is listed under 13.
    EXPECT_EQ(shown.synop[23], "13  11:00  62           ");

    EXPECT_EQ(fileOf(kDay), fileBefore);
    EXPECT_EQ(window->loadedDay().dayCount(), 1);
    EXPECT_EQ(panelShows(), panelBefore);
    EXPECT_EQ(selectedLine(), 1);
}

// Opens the window three times from one entry window: on an empty day, after a record is added,
// and on the previous day. Lines kept from an earlier opening would fail the later checks.
TEST_F(CodesCommand, EveryOpeningRecomputesForTheSelectedDay)
{
    clock.set(utc(kDay, 10, 40));
    openWired();
    Shown shown = openCodes();
    ASSERT_EQ(shown.metar.size(), 24);
    EXPECT_EQ(shown.metar[22], "10:30" + QString(25, ' '));

    // The typical road: moderate rain recorded at 10:05.
    clicks({"Option3", "Option9", "Check3"});
    // Command1 processes the panel without recording it. The time is then set to minute 10 x 60 +
    // 5 = 605, and Command6 records the panel at that time.
    press("Command1");
    setTime(at(10, 5));
    press("Command6");
    shown = openCodes();
    EXPECT_EQ(shown.metar[22], "10:30  RA" + QString(21, ' '));
    EXPECT_EQ(shown.synop[23], "13  11:00  62           ");

    // A day before today has the whole day, 00:00 to 24:00.
    press("Command8");
    shown = openCodes();
    ASSERT_EQ(shown.metar.size(), 1 + 49);
    ASSERT_EQ(shown.synop.size(), 1 + 49);
    EXPECT_TRUE(shown.metar[49].startsWith("24:00 ")) << shown.metar[49].toStdString();
    EXPECT_TRUE(shown.synop[49].startsWith("02  24:00  ")) << shown.synop[49].toStdString();
}

TEST_F(CodesCommand, PrintSendsTheTwoListsSideBySide)
{
    clock.set(utc(kDay, 10, 40));
    put(kDay, {kModerateRain});
    openWired();
    Shown shown;
    whenModalOpens([&](QDialog &dialog) {
        shown.metar = linesOf(child<QAbstractItemView>(dialog, "List1"));
        shown.synop = linesOf(child<QAbstractItemView>(dialog, "List2"));
        QTest::mouseClick(child<QPushButton>(dialog, "Command1"), Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible()) << "printing leaves the window open";
    });
    press("Command7");

    ASSERT_EQ(printed.size(), 1u);
    // The report must be built from exactly the lines on show, so they were read from the lists
    // before "Print" was clicked.
    EXPECT_EQ(printed[0], codesReport(kDay, shown.metar, shown.synop));
    const QStringList lines = printedLines(printed[0]);
    ASSERT_EQ(lines.size(), 3 + 24);
    EXPECT_EQ(lines[0], "Velmora Airport - METAR & SYNOP Codes");
    EXPECT_EQ(lines[1], "Date: 5/3/2026");
    EXPECT_EQ(lines[2], "                 M E T A R                                    S Y N O P");
    // The SYNOP half starts at column 49: the METAR heading is 36 characters plus 13 spaces, and
    // the 10:30 line below is 9 plus 40.
    EXPECT_EQ(lines[3], "UTC    w'w'                   REw'w'" + QString(13, ' ') + "LST UTC    ww W1W2 960ww");
    EXPECT_EQ(lines[25], "10:30  RA" + QString(40, ' ') + shown.synop[22]);
    EXPECT_EQ(printed[0].back(), PrintOp::endDocument());
}

// The lists open with the latest codes of the day, or today's current half
// hour, in view; nothing is selected and the lines are those of the day.
TEST_F(CodesCommand, OpensOnTheLatestCodesOrTheCurrentHalfHour)
{
    struct Case {
        const char *what;
        QDate date;
        std::vector<CodeRow> records;
        QStringList inView; // slot times that must be visible in both lists
        bool scrolled;      // the first visible line is below the heading
    };
    // Yesterday is reached with one press of "Previous", so a past case needs its file under this
    // date.
    const QDate pastDay = kDay.addDays(-1);
    // Rain with no later record lasts to the final slot, so that slot must be in view. With
    // nothing to report, today shows the current half hour and a past day stays at its top.
    const Case cases[] = {
        {"today, raining since 10:05", kDay, {kModerateRain}, {"18:30", "19:00"}, true},
        {"today, nothing to report", kDay, {}, {"18:30"}, true},
        {"a past day, nothing to report", pastDay, {}, {"00:00"}, false},
        {"a past day, raining to its end", pastDay, {kModerateRain}, {"24:00"}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        clock.set(utc(kDay, 18, 40));
        // Day files stay in place from case to case. The second case's empty list replaces the
        // rain that the first one wrote for today.
        put(c.date, c.records);
        openWired();
        if (c.date != kDay)
            press("Command8"); // Previous
        whenModalOpens([&](QDialog &dialog) {
            for (const char *name : {"List1", "List2"}) {
                SCOPED_TRACE(name);
                auto *list = child<QAbstractItemView>(dialog, name);
                // The rows at the top and bottom edges of the viewport bound what is visible. The
                // points lie just inside the edges so that they hit an item.
                const int first = list->indexAt(QPoint(1, 1)).row();
                const QModelIndex lastShown = list->indexAt(QPoint(1, list->viewport()->height() - 2));
                // No item at the bottom edge means that the list ends above it, so its last row is
                // the last one visible.
                const int last = lastShown.isValid() ? lastShown.row() : list->model()->rowCount() - 1;
                const QStringList lines = linesOf(list);
                EXPECT_EQ(first > 0, c.scrolled) << "first visible line " << first;
                for (const QString &time : c.inView) {
                    const auto at = std::find_if(lines.begin(), lines.end(),
                                                 [&](const QString &line) { return line.contains(time); });
                    // Must stop here when the time is missing, since the end iterator would
                    // otherwise give a row past the list.
                    ASSERT_NE(at, lines.end()) << time.toStdString();
                    const int row = static_cast<int>(at - lines.begin());
                    EXPECT_TRUE(row >= first && row <= last)
                        << time.toStdString() << " at line " << row << ", lines " << first << ".." << last << " shown";
                }
                EXPECT_FALSE(list->currentIndex().isValid());
                // The current item and the selection are separate in Qt, so both have to be empty.
                EXPECT_TRUE(list->selectionModel()->selectedIndexes().isEmpty());
            }
        });
        press("Command7");
        // Closes this case's entry window, so that the next one opens with its own clock reading
        // and day file.
        window.reset();
    }
}
