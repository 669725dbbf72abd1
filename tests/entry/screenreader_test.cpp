// What a screen reader is told: the results of the commands and the time
// selector's moves as alerts, the date field as a date.

#include "keyboardfixture.h"

#include "support/records.h"
#include "ui/announcer.h"

#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QDialog>
#include <QTimer>
#include <utility>

using namespace kv;
using namespace kv::test;
using namespace kv::test::samples;

namespace {

// Qt hands accessibility events to a screen reader only while one is
// attached, which no test platform has: what would be said is read from
// the announcer's node in the tree (a notification named with the text) as
// each announcement goes out.
class ScreenReader : public KeyboardTest {
protected:
    EntryWindow &openListening()
    {
        openActive();
        auto *announcer = window->findChild<Announcer *>();
        EXPECT_TRUE(announcer);
        QObject::connect(announcer, &Announcer::announced, announcer, [this, announcer] {
            QAccessibleInterface *node = QAccessible::queryAccessibleInterface(announcer);
            EXPECT_EQ(node->role(), QAccessible::Notification);
            EXPECT_EQ(node->parent()->object(), window.get()) << "an alert of the entry window";
            m_alerts << node->text(QAccessible::Name);
        });
        return *window;
    }
    // The alerts since the last call, by their text.
    QStringList alerts() { return std::exchange(m_alerts, {}); }

private:
    QStringList m_alerts;
};

} // namespace

// Process, Record, Delete and the date commands end in an alert that says
// what came of them.
TEST_F(ScreenReader, CommandsEndInAnAlertOfTheirResult)
{
    put(kToday, {kFog});
    openListening();
    clicks({"Option3", "Option9", "Check3"});
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
    EXPECT_EQ(alerts(), QStringList{label("Label1")});
    EXPECT_EQ(label("Label1"), "moderate rain ;  fog, vis.decreasing");
    setTime(12 * 60);
    shortcut(QKeySequence::Save);
    EXPECT_EQ(alerts(), QStringList{"recorded"});
    shortcut(QKeySequence::Delete);
    EXPECT_EQ(alerts(), QStringList{"deleted"});
    messages.answers = {false};
    shortcut(QKeySequence::Delete);
    EXPECT_EQ(alerts(), QStringList{}) << "nothing deleted, nothing said";

    shortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    EXPECT_EQ(alerts(), QStringList{"Monday 21 December 2026"});
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    EXPECT_EQ(alerts(), QStringList{"Tuesday 22 December 2026"});
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    EXPECT_EQ(alerts(), QStringList{"Tuesday 22 December 2026"});
}

// Each move of the time selector by the keyboard is said as the time it now
// selects, and its name begins with that time; it offers no number, which a
// screen reader would speak instead. A move while the keyboard is elsewhere
// (a line chosen, Now) goes unsaid: what has the keyboard is spoken then.
TEST_F(ScreenReader, TimeSelectorMovesAreHeardAsTheTime)
{
    put(kToday, {kFog});
    openListening();
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(focused());
    EXPECT_EQ(bar->text(QAccessible::Name), "08:00 time of the record");
    EXPECT_EQ(bar->valueInterface(), nullptr) << "no minute of the day as a number";
    key(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(alerts(), QStringList{"07:50"});
    EXPECT_EQ(bar->text(QAccessible::Name), "07:50 time of the record");
    key(Qt::Key_Right);
    EXPECT_EQ(alerts(), QStringList{"07:51"});
    EXPECT_EQ(bar->text(QAccessible::Name), "07:51 time of the record");
    EXPECT_EQ(bar->text(QAccessible::Value), "07:51");
    control("Option1")->setFocus(Qt::TabFocusReason);
    setTime(9 * 60);
    EXPECT_EQ(alerts(), QStringList{});
    EXPECT_EQ(bar->text(QAccessible::Name), "09:00 time of the record");
}

// The go-to-date dialog reads as a date field whose text is the date with
// its weekday and year, also after a date picked from its calendar.
TEST_F(ScreenReader, GoToDateReadsAsADate)
{
    openActive();
    QString before, after;
    QAccessible::Role role = QAccessible::NoRole;
    QTimer::singleShot(0, window.get(), [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        auto *field = dialog->findChild<QDateEdit *>();
        ASSERT_TRUE(field);
        EXPECT_EQ(dialog->focusWidget(), field);
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(field);
        role = node->role();
        before = node->text(QAccessible::Name) + " | " + node->text(QAccessible::Value);
        field->calendarWidget()->setSelectedDate(QDate(2026, 11, 22));
        after = node->text(QAccessible::Value);
        dialog->reject();
    });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    EXPECT_EQ(role, QAccessible::SpinBox);
    EXPECT_EQ(before.toStdString(), "Date to go to | Tuesday 22 December 2026");
    EXPECT_EQ(after.toStdString(), "Sunday 22 November 2026");
}
