#include "keyboardfixture.h"

#include "record/stationtime.h"
#include "support/records.h"

#include <QAbstractButton>
#include <QTest>
#include <iostream>

using namespace kv;
using namespace kv::test;
using namespace kv::test::samples;

namespace {

const CodeRow kHeavyRainAndSnow = rec({3, 10, 43, 44, 12, 15, 34}, "07:00");

class Focus : public KeyboardTest {
protected:
    void focusOn(const char *name) { control(name)->setFocus(Qt::TabFocusReason); }
};

// After a command, by its key or its button, the keyboard is where it was
// (on the button when the button ran it); after Delete on the list.
TEST_F(Focus, StaysWhereTheObserverWorks)
{
    struct Case {
        const char *what;
        bool recordFirst;   // the last record made moderate rain first
        const char *focus;  // where the keyboard is before
        const char *button; // clicked with the mouse, or nullptr
        QKeySequence key;   // otherwise this key
        const char *focusAfter;
    };
    const QKeySequence undo(Qt::CTRL | Qt::Key_Z);
    const Case cases[] = {
        {"Record by key, on an intensity", false, "Option10", nullptr, QKeySequence::Save, "Option10"},
        {"Record by key, on a kind", false, "Check3", nullptr, QKeySequence::Save, "Check3"},
        {"Record by its button", false, nullptr, "Command6", {}, "Command6"},
        {"Record by key, on the time selector", false, "HScroll1", nullptr, QKeySequence::Save, "HScroll1"},
        {"Undo by key, on an intensity", true, "Option10", nullptr, undo, "Option10"},
        {"Undo by key, on the list", true, "List1", nullptr, undo, "List1"},
        {"Delete by key, from the panel", false, "Option10", nullptr, QKeySequence::Delete, "List1"},
        {"Delete by its button", false, nullptr, "Command3", {}, "List1"},
        {"Process by key", false, "Check3", nullptr, QKeySequence(Qt::CTRL | Qt::Key_Return), "Check3"},
        // The empty day before hides the kinds: the keyboard goes to the
        // chosen option of their group.
        {"Previous by key, on a kind", false, "Check3", nullptr, QKeySequence(Qt::CTRL | Qt::Key_PageUp), "Option1"},
        {"Today by its button", false, nullptr, "Command4", {}, "Command4"},
        {"Now by key starts a new record on the first group", false, "List1", nullptr,
         QKeySequence(Qt::CTRL | Qt::Key_N), "Option3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        put(kToday, {at(kRain, "06:00"), kHeavyRainAndSnow});
        openActive();
        click("Option9"); // the last record becomes moderate
        if (c.recordFirst)
            shortcut(QKeySequence::Save);
        if (c.focus)
            focusOn(c.focus);
        if (c.button)
            press(c.button);
        else
            shortcut(c.key);
        EXPECT_EQ(focusedName().toStdString(), c.focusAfter);
        window.reset();
    }
}

// The arrows go on in the group the observer was in.
TEST_F(Focus, ArrowsWorkOnTheGroupAfterRecord)
{
    put(kToday, {at(kRain, "06:00")});
    openActive();
    focusOn("Option9");
    key(Qt::Key_Down); // Heavy
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
    shortcut(QKeySequence::Save);
    ASSERT_EQ(listLines().last().toStdString(), "06:00 heavy rain");
    ASSERT_EQ(focusedName().toStdString(), "Option10");
    key(Qt::Key_Down); // Violent
    EXPECT_TRUE(checked("Option11"));
}

// The keystroke goals at any point of a session: after an earlier record
// made from the keyboard, a new record of moderate rain ten minutes before
// now, then its intensity corrected to heavy from where Record left the
// keyboard.
TEST_F(Focus, KeystrokeGoalsAfterAnEarlierRecord)
{
    clock.set(utc(kToday, 9, 0));
    openActive();
    // Fog at 09:00, with the mouse.
    press("Command11");
    clicks({"Option20", "Option40"});
    press("Command1");
    press("Command6");
    ASSERT_EQ(listLines().last().toStdString(), "09:00  fog, vis.decreasing");

    clock.set(utc(kToday, 12, 0));
    keystrokes = 0;
    recordModerateRainTenMinutesBeforeNow();
    EXPECT_LE(keystrokes, 13);
    std::cout << "[ measured ] moderate rain 10 minutes before now, after an earlier record: " << keystrokes
              << " keystrokes\n";
    // The obscuration stays as the panel showed it, from the last record.
    EXPECT_EQ(listLines().last().toStdString(), "11:50 moderate rain ;  fog, vis.decreasing");

    keystrokes = 0;
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_M));      // back to the intensities
    key(Qt::Key_Down);                                 // Heavy
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Return)); // Process
    messages.answers = {true};                         // the box's OK, as Return gives it
    shortcut(QKeySequence::Save);                      // Record
    EXPECT_LE(keystrokes + 1, 5);
    std::cout << "[ measured ] the record just made corrected to heavy: " << keystrokes + 1 << " keystrokes\n";
    EXPECT_EQ(listLines().last().toStdString(), "11:50 heavy rain ;  fog, vis.decreasing");
    EXPECT_EQ(listLines().size(), 3);
}

} // namespace

// The first record of an empty day, made from the time selector, leaves
// the keyboard there too.
TEST_F(Focus, FirstRecordOfTheDayFromTheTimeSelectorStaysThere)
{
    clock.set(utc(kToday, 9, 0));
    openActive();
    clicks({"Option3", "Option9", "Check3"}); // moderate rain
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    key(Qt::Key_Home);
    key(Qt::Key_Right);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
    shortcut(QKeySequence::Save);
    ASSERT_EQ(listLines().size(), 2);
    EXPECT_EQ(focusedName().toStdString(), "HScroll1");
}
