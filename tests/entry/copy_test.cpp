// Copying from the lists: Ctrl+C copies the selected line as it is shown,
// the context menu's "Copy" the same and "Copy all" every line, as printed.

#include "windowfixture.h"

#include "print/reportlayout.h"
#include "support/records.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QAbstractItemView>
#include <QTest>

using namespace kv;
using namespace kv::test;

namespace {

const CodeRow kMist = rec({1, 12, 16, 34}, "06:00");
const CodeRow kModerateRain = rec({3, 9, 43, 12, 15, 34}, "10:05");

// Helpers for lists in the entry window and in its dialogs. The clipboard is shared by the whole
// application, so what one step copied stays there until something replaces it.
class CopyFromLists : public WindowTest {
protected:
    static QString clipboard() { return QGuiApplication::clipboard()->text(); }
    static QAction *menuEntry(QAbstractItemView &list, const char *text)
    {
        // With Qt::ActionsContextMenu the menu consists of the widget's own actions, so an entry
        // can be triggered here without opening a menu.
        for (QAction *action : list.actions()) {
            if (action->text() == QLatin1String(text))
                return action;
        }
        ADD_FAILURE() << "no \"" << text << "\" in the menu of " << list.objectName().toStdString();
        return nullptr;
    }
    // Ctrl+C in a list of an active window, with `row` selected.
    static void pressCopy(QAbstractItemView &list, int row)
    {
        // A key press reaches the list as it would for a user only when its window is active and
        // the list has the focus, hence this order. The clipboard is cleared last, so that text
        // found there afterwards comes from this key press and not from an earlier copy.
        list.window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(list.window()));
        list.setFocus();
        list.setCurrentIndex(list.model()->index(row, 0));
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(&list, Qt::Key_C, Qt::ControlModifier);
    }
    // The last line ends in a line break too, so n lines give n breaks.
    static QString allOf(const QStringList &lines) { return lines.join(u'\n') + u'\n'; }
    static QAbstractItemView &listOf(QWidget &owner, const char *name)
    {
        // The search goes down through all descendants, and a dialog is a child of the entry
        // window. "List1" exists in both, so the owner passed has to be the dialog itself when its
        // list is meant.
        return *owner.findChild<QAbstractItemView *>(QString::fromLatin1(name));
    }
};

} // namespace

TEST_F(CopyFromLists, DayListCopiesTheSelectedLineOrEveryLine)
{
    clock.set(utc(kDay, 12, 0));
    put(kDay, {kMist, kModerateRain});
    openWired();
    QAbstractItemView &list = listOf(*window, "List1");
    ASSERT_EQ(list.contextMenuPolicy(), Qt::ActionsContextMenu);

    // Row 0 is the PREV line with the carried-over state, which makes row 1 the first record of
    // the day.
    pressCopy(list, 1);
    EXPECT_EQ(clipboard(), "06:00 mist");
    EXPECT_EQ(selectedLine(), 1) << "selecting the line for the copy is a row selection as any other";
    menuEntry(list, "Copy")->trigger();
    EXPECT_EQ(clipboard(), "06:00 mist");
    menuEntry(list, "Copy all")->trigger();
    EXPECT_EQ(clipboard(), allOf({"PREV  nil", "06:00 mist", "10:05 moderate rain"}));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(CopyFromLists, CodeListsCopyTheirLineOrTheRowsOfTheReport)
{
    clock.set(utc(kDay, 10, 40));
    put(kDay, {kModerateRain});
    openWired();
    // Filled inside the callback and compared after the window has closed.
    QString metarLine, synopLine, fromMetar, fromSynop;
    QStringList metar, synop;
    whenModalOpens([&](QDialog &dialog) {
        QAbstractItemView &metarList = listOf(dialog, "List1");
        QAbstractItemView &synopList = listOf(dialog, "List2");
        metar = linesOf(&metarList);
        synop = linesOf(&synopList);
        // Row 22 is the 10:30 slot: the heading and 21 half hours from 00:00 come before it.
        pressCopy(metarList, 22);
        metarLine = clipboard();
        // Has to come before pressCopy(synopList, 23), which selects a row in this list; until
        // then the METAR line must stay on the clipboard.
        menuEntry(synopList, "Copy")->trigger();
        EXPECT_EQ(clipboard(), metarLine) << "nothing is selected in the SYNOP list: nothing is copied";
        pressCopy(synopList, 23);
        synopLine = clipboard();
        // Both lists have a selected row by now, and "Copy all" must not be limited to it.
        menuEntry(metarList, "Copy all")->trigger();
        fromMetar = clipboard();
        menuEntry(synopList, "Copy all")->trigger();
        fromSynop = clipboard();
    });
    press("Command7");
    EXPECT_EQ(metarLine, "10:30  RA" + QString(21, ' '));
    EXPECT_EQ(synopLine, "13  11:00  62           ");

    // "Copy all" gives the rows as the report prints them, from either list.
    QStringList rows;
    // Row i joins line i of both lists, which are equally long: a heading and the 23 slots up to
    // 11:00.
    for (qsizetype i = 0; i < metar.size(); ++i)
        rows << codesReportRow(metar, synop, i);
    EXPECT_EQ(fromMetar, allOf(rows));
    EXPECT_EQ(fromSynop, fromMetar);
    ASSERT_EQ(rows.size(), 24);
    EXPECT_EQ(rows[0], "UTC    w'w'                   REw'w'" + QString(13, ' ') + "LST UTC    ww W1W2 960ww");
    QStringList printedRows = printedLines(codesReport(kDay, metar, synop));
    printedRows.erase(printedRows.begin(), printedRows.begin() + 3); // title, date, spaced heading
    EXPECT_EQ(rows, printedRows);
}

TEST_F(CopyFromLists, SummaryCopiesTheSelectedLineOrEveryLine)
{
    put(kDay, {kMist, kModerateRain});
    openWired();
    QString line, all;
    QStringList shown;
    whenModalOpens([&](QDialog &dialog) {
        QAbstractItemView &list = listOf(dialog, "List1");
        shown = linesOf(&list);
        // The summary shows its times two hours ahead of the records, so row 2 is the 10:05 rain
        // as 12:05.
        pressCopy(list, 2);
        line = clipboard();
        menuEntry(list, "Copy all")->trigger();
        all = clipboard();
    });
    press("Command12");
    EXPECT_EQ(line, "12:05 moderate rain");
    EXPECT_EQ(all, allOf({"PREV  nil", "08:00 mist", "12:05 moderate rain"}));
    EXPECT_EQ(shown.size(), 3);
}
