/*
 * Drives the entry window from the keyboard and checks that it ends up as clicks would leave it:
 * the panel, the time selector, the day's list, the stored records and the questions asked. Tests
 * that need stored records put them into the day files before the window opens, because the window
 * loads them from there. Keys need an active window, so tests that send them use openActive, while
 * plain open serves clicks and reading. Dialogs are handled by a callback armed before the key
 * that opens them. Some tests also print a measured count, such as keystrokes or Tab stops.
 */
#include "keyboardfixture.h"

#include "entry/optionbutton.h"
#include "ui/commandkeys.h"
#include "record/stationtime.h"
#include "support/records.h"

#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace kv;
using namespace kv::test;
using namespace kv::test::samples;

namespace {

// Two days before the fixture's today, so that times after the fixed 12:00 clock, such as 17:59,
// are in the past on this day.
const QDate kPast(2026, 12, 20);

class Keyboard : public KeyboardTest {
protected:
    // Looked up anew at each call, since tests destroy and reopen the window and a kept pointer
    // would dangle.
    QScrollBar *bar() const { return window->findChild<QScrollBar *>("HScroll1"); }
    void focusOn(const char *name) { control(name)->setFocus(Qt::TabFocusReason); }

    // Runs `inside` on the modal window the next key opens; a window that
    // is still open afterwards fails the test and is closed.
    void whileModal(std::function<void(QDialog &)> inside)
    {
        // Must be called before the key is sent: the key does not return until the dialog is
        // closed, so only a timer running in the dialog's event loop can reach it.
        m_inside = std::move(inside);
        watch(200);
    }

private:
    // Looks for the dialog on a 5 ms timer and arms itself again while there is none. Counting
    // from 200 down to 0 makes 201 looks, so a missing dialog is reported after about a second.
    void watch(int triesLeft)
    {
        // The context object ties the pending timer to this fixture: when the fixture goes, the
        // callback is dropped and does not touch a dead `this`.
        QTimer::singleShot(5, &m_watches, [this, triesLeft] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            // The cast gives null both when nothing is modal and when the modal widget is not a
            // QDialog. These count as not open yet, as does a dialog that is still hidden.
            if (!dialog || !dialog->isVisible()) {
                if (triesLeft > 0)
                    watch(triesLeft - 1);
                else
                    ADD_FAILURE() << "no modal window opened";
                return;
            }
            // An ASSERT that fails in the callback leaves only the callback, so control still
            // comes back here and the dialog is closed below.
            m_inside(*dialog);
            // Without the reject, a callback that forgot to close the dialog would leave the test
            // hanging in the key that opened it.
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the window stayed open";
                dialog->reject();
            }
        });
    }
    std::function<void(QDialog &)> m_inside;
    // Declared after m_inside and so destroyed before it: no timer can fire once the callback is
    // gone.
    QObject m_watches;
};

} // namespace

// The arrows choose within a group exactly as clicks on the options they
// pass would: the interlocks of each run, and the panel ends alike.
TEST_F(Keyboard, ArrowsChooseWithinTheGroupAsClicksDo)
{
    // One walk with the arrows, and the clicks that must give the same panel. sameAsClicks lists
    // the options in the order the arrows pass them, including those passed again on the way back.
    struct Case {
        const char *what;
        std::vector<const char *> before; // clicked first, on both panels
        const char *focus;
        std::vector<Qt::Key> keys;
        std::vector<const char *> sameAsClicks;
        const char *focusAfter;
    };
    // Options of a nested group can be clicked or focused only while shown, so `before` opens them
    // first. For example, Option3 brings up the intensities Option8 to Option11, and three Downs
    // from Option8 end on Option11.
    const Case cases[] = {
        {"down to precipitation", {}, "Option1", {Qt::Key_Down, Qt::Key_Down}, {"Option2", "Option3"}, "Option3"},
        {"and back up",
         {},
         "Option1",
         {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up},
         {"Option2", "Option3", "Option2"},
         "Option2"},
        {"nothing above the first", {}, "Option1", {Qt::Key_Up}, {}, "Option1"},
        {"intensity up to violent",
         {"Option3"},
         "Option8",
         {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down},
         {"Option9", "Option10", "Option11"},
         "Option11"},
        {"thunder with precipitation",
         {"Option3"},
         "Option12",
         {Qt::Key_Down, Qt::Key_Down},
         {"Option13", "Option14"},
         "Option14"},
        {"obscuration", {}, "Option15", {Qt::Key_Down, Qt::Key_Down}, {"Option21", "Option22"}, "Option22"},
        {"storm intensity",
         {"Option27"},
         "Option31",
         {Qt::Key_Down, Qt::Key_Down},
         {"Option32", "Option33"},
         "Option33"},
        {"visibility trend", {"Option20"}, "Option40", {Qt::Key_Up}, {"Option39"}, "Option39"},
        {"other phenomena",
         {},
         "Option34",
         {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down},
         {"Option35", "Option36", "Option37"},
         "Option37"},
        // As in every Qt radio group, a group with nothing chosen is moved
        // through without choosing; Space chooses.
        {"distance, nothing chosen yet", {"Option2"}, "Option4", {Qt::Key_Down, Qt::Key_Space}, {"Option5"}, "Option5"},
    };
    // Each case runs twice, on a window worked by clicks and then on a new one worked by keys.
    // Neither run processes or records, so both start from the same records.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        open();
        for (const char *name : c.before)
            click(name);
        for (const char *name : c.sameAsClicks)
            click(name);
        // The picture is taken as a value, because the window it describes is destroyed on the
        // next line.
        const PanelPicture byMouse = pictureOf(*window);
        window.reset();

        openActive();
        for (const char *name : c.before)
            click(name);
        // The focus is set after the clicks in `before`, which may show or hide controls and move
        // the focus themselves.
        focusOn(c.focus);
        for (Qt::Key k : c.keys)
            key(k);
        EXPECT_EQ(pictureOf(*window), byMouse);
        EXPECT_EQ(focusedName(), c.focusAfter);
        window.reset();
    }
}

// A Tab cycle from the first group reaches each shown option group once,
// at its chosen option (or its first while nothing is chosen), and every
// other shown control once.
TEST_F(Keyboard, TabCycleReachesEachShownGroupOnce)
{
    // Each inner list is clicked in order on a new window, outer choices first, because they show
    // the groups that the later ones belong to.
    const std::vector<std::vector<const char *>> panels = {
        {},                                             // bare
        {"Option2", "Option13"},                        // distance with nothing chosen, direction pad
        {"Option3", "Option14", "Option20", "Option35"} // nested intensity, trend, other phenomena
    };
    for (const auto &clicked : panels) {
        SCOPED_TRACE(clicked.empty() ? "bare panel" : clicked.front());
        openActive();
        for (const char *name : clicked)
            click(name);
        // From the first group's stop, its chosen option.
        QAbstractButton *start = window->findChild<OptionButton *>("Option1")->group()->checkedButton();
        // The first group must have a chosen option here: checkedButton() gives null for a group
        // without one.
        start->setFocus(Qt::TabFocusReason);
        QStringList reached{focusedName()};
        // The limit ends the loop when the focus is trapped among controls that do not include the
        // start; the ASSERT after the loop then reports the path taken.
        for (int i = 0; i < 200; ++i) {
            key(Qt::Key_Tab);
            if (focused() == start)
                break;
            reached << focusedName();
        }
        ASSERT_EQ(focused(), start) << "the cycle does not come back: " << reached.join(' ').toStdString();
        // removeDuplicates returns how many entries it took out, so 0 means no control was reached
        // twice. Two stops without an object name would also count as duplicates.
        EXPECT_EQ(reached.removeDuplicates(), 0) << reached.join(' ').toStdString();

        // Adding 0 for an option that was not reached still enters its group in the map. A shown
        // group that Tab skips therefore appears with 0 stops and fails below, instead of going
        // unnoticed.
        QMap<QButtonGroup *, int> stopsPerGroup;
        for (auto *option : window->findChildren<OptionButton *>()) {
            if (option->isVisibleTo(window.get()))
                stopsPerGroup[option->group()] += reached.contains(option->objectName()) ? 1 : 0;
        }
        for (auto [group, stops] : stopsPerGroup.asKeyValueRange()) {
            EXPECT_EQ(stops, 1) << "group of " << group->buttons().first()->objectName().toStdString();
            if (group->checkedButton()) {
                EXPECT_TRUE(reached.contains(group->checkedButton()->objectName()));
            }
        }
        // The comparison works both ways: a shown check box must be reached and a hidden one must
        // not be.
        for (auto *box : window->findChildren<QCheckBox *>())
            EXPECT_EQ(reached.contains(box->objectName()), box->isVisibleTo(window.get()))
                << box->objectName().toStdString();
        for (const char *name : {"HScroll1", "List1", "Command1", "Command2", "Command3", "Command4", "Command5",
                                 "Command6", "Command7", "Command8", "Command9", "Command10", "Command11", "Command12"})
            EXPECT_TRUE(reached.contains(name)) << name;
        if (clicked.empty())
            std::cout << "[ measured ] Tab stops of the bare panel's window: " << reached.size() << "\n";
        window.reset();
    }
}

// The time selector takes the focus by Tab and moves within its limits,
// with the same effect as the mouse: a record moved by the keys lands there.
TEST_F(Keyboard, TimeSelectorKeysMoveWithinTheLimits)
{
    // The second record limits the first: with fog at 18:00, the rain can be moved no later than
    // 17:59.
    put(kPast, {kRain, at(kFog, "18:00")});
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char *shows;
    };
    // Each key starts from 06:00: an arrow moves 1 minute, with Ctrl 10, and a page key 60. Home
    // must stay the last case, because the checks after the loop go on from its 00:00.
    const Case cases[] = {
        {Qt::Key_Right, Qt::NoModifier, "06:01"},      {Qt::Key_Left, Qt::NoModifier, "05:59"},
        {Qt::Key_Right, Qt::ControlModifier, "06:10"}, {Qt::Key_Left, Qt::ControlModifier, "05:50"},
        {Qt::Key_PageDown, Qt::NoModifier, "07:00"},   {Qt::Key_PageUp, Qt::NoModifier, "05:00"},
        {Qt::Key_End, Qt::NoModifier, "17:59"},        {Qt::Key_Home, Qt::NoModifier, "00:00"},
    };
    openActive();
    // From 22 December this presses Previous twice, to reach 20 December.
    while (shownDate() > kPast)
        press("Command8");
    focusOn("Check11");
    key(Qt::Key_Tab);
    ASSERT_EQ(focusedName(), "HScroll1");
    QAccessibleInterface *readout = QAccessible::queryAccessibleInterface(bar());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shows);
        selectLine(1);
        focusOn("HScroll1");
        ASSERT_EQ(label("Label2"), "06:00");
        key(c.key, c.modifiers);
        EXPECT_EQ(label("Label2"), c.shows);
        // The label, the scroll bar's value and the accessible value are checked separately, since
        // each could lag behind the others.
        EXPECT_EQ(hhmm(bar()->value()), c.shows);
        EXPECT_EQ(readout->text(QAccessible::Value), c.shows) << "read as the time it selects";
        EXPECT_EQ(readout->text(QAccessible::Name), QString(c.shows) + " time of the record");
    }
    // At the limit the keys go no further.
    key(Qt::Key_Left);
    key(Qt::Key_PageUp);
    EXPECT_EQ(label("Label2"), "00:00");
    selectLine(1);
    focusOn("HScroll1");
    key(Qt::Key_End);
    // Ten minutes on from 17:59 would be 18:09, past the fog record, so the selector has to stay
    // where it is.
    key(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(label("Label2"), "17:59");
    shortcut(QKeySequence::Save);
    // No answer is queued, so the scripted messages reply OK and the change goes through.
    EXPECT_EQ(shownTexts("confirm"), QStringList{"CONFIRM MODIFICATION?"});
    // The rain is moved, not copied: still two records, and none left at 06:00.
    EXPECT_EQ(recordsOf(kPast), (std::vector<CodeRow>{at(kRain, "17:59"), at(kFog, "18:00")}));
}

// Return and Enter press a focused button as Space and a click do.
TEST_F(Keyboard, ReturnAndEnterPressTheFocusedButton)
{
    openActive();
    click("Option3");
    // The keypad's Enter is sent with KeypadModifier, as a real keypad sends it.
    for (auto [k, modifiers] : {std::pair{Qt::Key_Return, Qt::KeyboardModifiers()},
                                std::pair{Qt::Key_Enter, Qt::KeyboardModifiers(Qt::KeypadModifier)},
                                std::pair{Qt::Key_Space, Qt::KeyboardModifiers()}}) {
        focusOn("Command1");
        key(k, modifiers);
    }
    // Precipitation is chosen without a type, so each Process ends in this request. Three requests
    // therefore prove three presses.
    EXPECT_EQ(shownTexts("request"), QStringList(3, "Declare precipitation type"));
    // The clock moves to a time not used so far, so 12:34 can only come from the Now button
    // reading it.
    clock.set(utc(kToday, 12, 34));
    focusOn("Command11");
    key(Qt::Key_Return);
    EXPECT_EQ(label("Label2"), "12:34");
}

// Every command runs on its key wherever the focus is, and its tooltip
// names the key.
TEST_F(Keyboard, EveryCommandHasItsKey)
{
    put(kToday, {kRain});
    openActive();
    struct Case {
        const char *button;
        QKeySequence key;
    };
    const Case keysOf[] = {
        {"Command8", QKeySequence(Qt::CTRL | Qt::Key_PageUp)}, {"Command9", QKeySequence(Qt::CTRL | Qt::Key_PageDown)},
        {"Command4", QKeySequence(Qt::CTRL | Qt::Key_T)},      {"Command11", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"Command1", QKeySequence(Qt::CTRL | Qt::Key_Return)}, {"Command6", QKeySequence(QKeySequence::Save)},
        {"Command3", QKeySequence(QKeySequence::Delete)},      {"Command7", QKeySequence(Qt::CTRL | Qt::Key_K)},
        {"Command12", QKeySequence(Qt::CTRL | Qt::Key_U)},     {"Command10", QKeySequence(QKeySequence::Print)},
        {"Command2", QKeySequence(Qt::CTRL | Qt::Key_Q)},
    };
    for (const Case &c : keysOf) {
        SCOPED_TRACE(c.button);
        EXPECT_TRUE(control(c.button)->toolTip().contains(c.key.toString(QKeySequence::NativeText)))
            << control(c.button)->toolTip().toStdString();
        // The spy listens to the button itself, so the key has to go through the button. Exactly
        // one click also rules out a key bound twice, which Qt treats as ambiguous and does not
        // run.
        QSignalSpy clicked(button(c.button), &QAbstractButton::clicked);
        // Assigned anew in each round, so a Cancel left over from a command that asked nothing
        // does not pile up. Cancelling also keeps the record for the commands that follow.
        messages.answers = {false}; // Cancel whatever is asked
        // From the list, where the arrows and Ctrl+C are the list's own.
        focusOn("List1");
        shortcut(c.key);
        EXPECT_EQ(clicked.count(), 1);
    }
    // What the keys did, as the buttons do it.
    EXPECT_EQ(shownTexts("confirm"), QStringList({"CONFIRM MODIFICATION?", "CONFIRM DELETION?"}));
    // "About" stays on its button alone.
    EXPECT_EQ(control("Command5")->toolTip(), "About Kestrovane");
    EXPECT_TRUE(shownTexts("inform").isEmpty());
    for (const char *undoKey : {"Ctrl+Z", "Ctrl+Shift+Z", "Ctrl+Y"}) {
        for (const Case &c : keysOf)
            EXPECT_NE(c.key, QKeySequence(QString::fromLatin1(undoKey))) << "left free for undo and redo";
    }
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    // From 22 December two Previous give the 20th; Next then gives the 21st, and Today goes back
    // to the 22nd.
    EXPECT_EQ(shownDate(), kToday.addDays(-2));
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    EXPECT_EQ(shownDate(), kToday.addDays(-1));
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    EXPECT_EQ(shownDate(), kToday);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    EXPECT_EQ(focusedName(), "HScroll1");
}

// F1 opens the Keys window: every key of the command table, with the
// button it stands for; Escape closes it and the keyboard is back where it was.
TEST_F(Keyboard, F1ListsEveryKey)
{
    openActive();
    focusOn("Check11");
    // Filled by the callback while the shortcut below is still running, and complete once that
    // returns.
    QStringList rows;
    whileModal([&](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Kestrovane - Keys");
        auto *table = dialog.findChild<QTableWidget *>();
        ASSERT_TRUE(table);
        for (int r = 0; r < table->rowCount(); ++r)
            rows << table->item(r, 0)->text() + " | " + table->item(r, 1)->text() + " | " + table->item(r, 2)->text();
        // Sent to the child that has the focus, as a real key press would be, so Escape must work
        // from there.
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape);
    });
    shortcut(QKeySequence(QKeySequence::HelpContents));
    // The desktop's own key where it has one.
    const auto keys = [](QKeySequence::StandardKey command, const QKeySequence &otherwise) {
        return keyNames(standardKeys(command, otherwise));
    };
    // Compared as one text, so a missing, extra or misplaced row fails. The middle column is empty
    // for keys that have no button.
    EXPECT_EQ(rows.join("\n").toStdString(),
              QStringList({
                              "Ctrl+PgUp | Previous | Previous day",
                              "Ctrl+PgDown | Next | Next day",
                              "Ctrl+T | Today | Today",
                              "Ctrl+N | Now | Now: today's newest record at the present minute",
                              "Ctrl+Return, Ctrl+Enter | Process | Process the panel into a remark",
                              keys(QKeySequence::Save, Qt::CTRL | Qt::Key_S) +
                                  " | Record | Record the processed remark at the selected time",
                              keys(QKeySequence::Delete, Qt::Key_Delete) + " | Delete | Delete the selected record",
                              "Ctrl+K | Codes | Codes of the day",
                              "Ctrl+U | Summary | Summary of the local day",
                              keys(QKeySequence::Print, Qt::CTRL | Qt::Key_P) + " | Print | Print the day's remarks",
                              keys(QKeySequence::Quit, Qt::CTRL | Qt::Key_Q) + " | Quit | Quit",
                              "Ctrl+G |  | Go to a date",
                              "Ctrl+M |  | To the time of the record",
                              "Ctrl+Z |  | Undo the last change of the shown day",
                              "Ctrl+Shift+Z, Ctrl+Y |  | Redo the last change undone",
                              keys(QKeySequence::HelpContents, Qt::Key_F1) + " |  | Keys of this window",
                          })
                  .join("\n")
                  .toStdString());
    // Asks the window for its own focus widget, which it remembers even if it has not become
    // active again after the dialog closed.
    EXPECT_EQ(window->focusWidget()->objectName().toStdString(), "Check11");
    EXPECT_TRUE(messages.shown.empty()) << "About stays on its button";
}

// Ctrl+G goes to any date up to today as "Previous" and "Next" do; Escape
// leaves everything as it was.
TEST_F(Keyboard, GoToADate)
{
    const QDate monthAgo = kToday.addDays(-30);
    put(monthAgo, {kFog});
    put(kToday, {kRain});
    openActive();
    // A choice that is not recorded: leaving the date dialog with Escape must not lose it.
    click("Option20");
    const PanelPicture before = pictureOf(*window);
    const QStringList linesBefore = listLines();

    whileModal([&](QDialog &dialog) {
        EXPECT_FALSE(dialog.windowIcon().isNull());
        auto *calendar = dialog.findChild<QCalendarWidget *>();
        ASSERT_TRUE(calendar);
        EXPECT_EQ(calendar->selectedDate(), kToday);
        calendar->setSelectedDate(kToday.addDays(1));
        EXPECT_EQ(calendar->selectedDate(), kToday) << "no date after today";
        // Another date is selected before Escape, so the test shows that Escape discards a
        // selection and not just that nothing was chosen.
        calendar->setSelectedDate(monthAgo);
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape);
    });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    EXPECT_EQ(shownDate(), kToday);
    EXPECT_EQ(pictureOf(*window), before);
    EXPECT_EQ(listLines(), linesBefore);
    // Loading a date creates files for the four days before it, as the end of this test shows. For
    // 22 November that would include the 18th.
    EXPECT_FALSE(dir.exists(monthAgo.addDays(-4))) << "nothing was loaded";
    // The window manager gives the focus back to the window.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    whileModal([&](QDialog &dialog) {
        dialog.findChild<QCalendarWidget *>()->setSelectedDate(monthAgo);
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
    });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    EXPECT_EQ(shownDate(), monthAgo);
    // The first line carries the remark of the day before, which has none; the fog record follows
    // and is the one selected.
    EXPECT_EQ(listLines().join("/").toStdString(), "PREV  nil/08:00  fog, vis.decreasing");
    EXPECT_EQ(selectedLine(), 1);
    EXPECT_TRUE(checked("Option20"));
    EXPECT_TRUE(dir.exists(monthAgo.addDays(-4))) << "loaded as every date is, with the four days before";
}

// The goals from the window as it opens on an empty today at 12:00.
TEST_F(Keyboard, ModerateRainTenMinutesBeforeNowWithTheShortcuts)
{
    openActive();
    ASSERT_EQ(focusedName(), "Option1");
    recordModerateRainTenMinutesBeforeNow();
    EXPECT_LE(keystrokes, 15);
    std::cout << "[ measured ] moderate rain 10 minutes before now, with the shortcuts: " << keystrokes
              << " keystrokes\n";
    // Read back from the day file, so this covers what was stored as well as what is listed: 12:00
    // less ten minutes is 11:50.
    EXPECT_EQ(recordsOf(kToday), std::vector<CodeRow>{at(kRain, "11:50")});
    EXPECT_EQ(listLines().last(), "11:50 moderate rain");
    // Neither a request nor a confirmation: a new record at a free time asks nothing.
    EXPECT_TRUE(messages.shown.empty());
}

// The same remark without shortcuts, for an observer who knows only the general keys. It leaves
// the time selector alone, so the record lands at 00:00.
TEST_F(Keyboard, ModerateRainWithTabArrowsAndSpaceAlone)
{
    openActive();
    ASSERT_EQ(focusedName(), "Option1");
    // Two Downs choose Option3, which shows the intensities; Tab goes there and Down picks the
    // moderate one. Three more Tabs reach the kind of precipitation, and Space checks it.
    keys(Qt::Key_Down, 2);
    key(Qt::Key_Tab);
    key(Qt::Key_Down);
    keys(Qt::Key_Tab, 3);
    key(Qt::Key_Space);
    // The limit of 60 only stops a search that would not end; the actual goal of 30 is checked
    // after Record.
    while (focusedName() != "Command1" && keystrokes < 60)
        key(Qt::Key_Tab);
    key(Qt::Key_Space); // Process
    key(Qt::Key_Tab);
    ASSERT_EQ(focusedName(), "Command6");
    key(Qt::Key_Space); // Record
    EXPECT_LE(keystrokes, 30);
    std::cout << "[ measured ] moderate rain with Tab, the arrows and Space: " << keystrokes << " keystrokes\n";
    EXPECT_EQ(recordsOf(kToday), std::vector<CodeRow>{at(kRain, "00:00")});
}

// What assistive technology reads: radio buttons for the options, check
// boxes for the check boxes, a name for everything, each name and
// description once in the window, and no name broken over lines.
TEST_F(Keyboard, AssistiveTechnologyReadsThePanelAsItIs)
{
    put(kToday, {kRain});
    open();
    click("Option20");
    int radios = 0, checks = 0;
    // The walk calls this for the nodes of the window together with their widgets, and returns how
    // many nodes it saw.
    const int nodes = walkAccessible(*window, [&](QAccessibleInterface &node, QWidget &w) {
        const std::string who = w.objectName().toStdString();
        if (qobject_cast<OptionButton *>(&w)) {
            ++radios;
            EXPECT_EQ(node.role(), QAccessible::RadioButton) << who;
            EXPECT_EQ(bool(node.state().checked), qobject_cast<QAbstractButton *>(&w)->isChecked()) << who;
        } else if (qobject_cast<QCheckBox *>(&w)) {
            ++checks;
            EXPECT_EQ(node.role(), QAccessible::CheckBox) << who;
        }
    });
    // Together with the 51 check boxes this makes 90, the number of positions in a panel's code
    // row.
    EXPECT_EQ(radios, 39);
    EXPECT_EQ(checks, 51);
    std::cout << "[ measured ] accessible nodes of the entry window: " << nodes << "\n";
    // The ambiguous captions say what they belong to.
    const auto readingOf = [](QWidget *w) {
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(w);
        return node->text(QAccessible::Name) + " | " + node->text(QAccessible::Description);
    };
    EXPECT_EQ(readingOf(control("Check21")), "N | Direction of adjacent precipitation, lightning or thunder");
    EXPECT_EQ(readingOf(control("Check38")), "N | Direction of obscuration");
    EXPECT_EQ(readingOf(control("Option12")), "Nil | Lightning or thunder");
    EXPECT_EQ(readingOf(control("Option5")), "Over 8km | Distance or type of adjacent precipitation");
    EXPECT_EQ(readingOf(control("Option32")), "Moderate | Intensity of the storm or snow");
    // Only the part before the separator, the name, is compared here.
    EXPECT_EQ(readingOf(control("Check11")).section(" | ", 0, 0), "Observation Interrupted");
    // The label still reads the selected record's remark: the obscuration clicked above is not in
    // it, because nothing was processed since.
    EXPECT_EQ(readingOf(control("Label1")), "moderate rain | Processed remark");
    EXPECT_FALSE(window->windowIcon().isNull()) << "the window shows the program's icon";
}
