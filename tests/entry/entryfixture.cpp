/*
 * Runs the real entry window against scripted surroundings and reads back what it shows. Message
 * boxes and the clock are replaced by objects that the test fills in advance, and day files are
 * written as bytes into the test's directory. A test normally prepares these, calls open(), and
 * then drives the window with simulated mouse clicks. The helpers that act on or read controls go
 * through the window member, so they need an open window.
 */
#include "entryfixture.h"

#include "entry/panelpositions.h"
#include "units/twips.h"
#include "dayfile/dayfileformat.h"
#include "support/records.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QAbstractItemView>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

namespace kv::test {

// Answers are used up in order, and once none are left the reply is yes. With answers {false}, the
// first question gets no and the second yes.
bool ScriptedMessages::confirm(const QString &text)
{
    shown.push_back({QStringLiteral("confirm"), text});
    if (answers.empty())
        return true;
    const bool ok = answers.front();
    answers.pop_front();
    return ok;
}

// The message is noted before the hook runs, so the hook already finds it in the list.
void ScriptedMessages::fail(const QString &text)
{
    shown.push_back({QStringLiteral("fail"), text});
    if (whileFailing)
        whileFailing();
}

void ScriptedClock::thenRead(std::initializer_list<QDateTime> readings)
{
    m_queued.insert(m_queued.end(), readings.begin(), readings.end());
}

// Each call takes one queued reading, and the last one taken stays as the time. After
// thenRead({10:00, 10:01}), the calls give 10:00, 10:01, 10:01 and so on, so the number of calls
// matters.
QDateTime ScriptedClock::nowUtc() const
{
    if (!m_queued.empty()) {
        m_now = m_queued.front();
        m_queued.pop_front();
    }
    return m_now;
}

void EntryTest::SetUpTestSuite()
{
    // This runs once per test suite, but a process may have only one QApplication, so later suites
    // reuse the first.
    if (!qApp) {
        // Static because QApplication keeps a reference to argc and uses argv for as long as it
        // lives.
        static int argc = 1;
        static char name[] = "entry_tests";
        static char *argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
}

void EntryTest::put(const QDate &date, const std::vector<CodeRow> &records)
{
    dir.writeRaw(date, dayBytes(records));
}

// Replaces any window opened before. The callback counts in ended how often the window reports its
// end.
EntryWindow &EntryTest::open()
{
    window = std::make_unique<EntryWindow>(clock, dir.store(), messages, [this] { ++ended; });
    window->show();
    return *window;
}

QWidget *EntryTest::control(const char *name) const
{
    QWidget *w = window->findChild<QWidget *>(QString::fromLatin1(name));
    if (!w)
        ADD_FAILURE() << "no control " << name;
    return w;
}

// Null if the control is missing or is not a button; only a missing one is reported here.
QAbstractButton *EntryTest::button(const char *name) const
{
    return qobject_cast<QAbstractButton *>(control(name));
}

void EntryTest::click(const char *name)
{
    QAbstractButton *b = button(name);
    ASSERT_TRUE(b);
    // Simulated events can be sent to a widget the user cannot see, so a hidden control has to be
    // refused explicitly.
    ASSERT_TRUE(b->isVisibleTo(window.get())) << name << " is hidden and cannot be clicked";
    // Inside the indicator, at the left end of the box.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(twipsToPx(90), b->height() / 2));
}

void EntryTest::clicks(std::initializer_list<const char *> names)
{
    for (const char *name : names)
        click(name);
}

void EntryTest::press(const char *command)
{
    auto *b = window->findChild<QPushButton *>(QString::fromLatin1(command));
    ASSERT_TRUE(b) << command;
    QTest::mouseClick(b, Qt::LeftButton);
}

void EntryTest::selectLine(int row)
{
    auto *list = window->findChild<QAbstractItemView *>(QStringLiteral("List1"));
    ASSERT_TRUE(list);
    ASSERT_LT(row, list->model()->rowCount());
    const QModelIndex line = list->model()->index(row, 0);
    // A row outside the view has no place to click, so it is scrolled in before its rectangle is
    // taken. The click goes to the viewport, where item views receive the mouse.
    list->scrollTo(line);
    const QPoint where = list->visualRect(line).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, where);
}

// The scroll bar limits the value to its own range.
void EntryTest::setTime(int minuteOfDay)
{
    window->findChild<QScrollBar *>(QStringLiteral("HScroll1"))->setValue(minuteOfDay);
}

bool EntryTest::shown(const char *name) const
{
    return control(name)->isVisibleTo(window.get());
}

bool EntryTest::checked(const char *name) const
{
    return button(name)->isChecked();
}

// Returns the top stored in twips, after checking that it matches the widget's real pixel
// position.
int EntryTest::topTwips(const char *name) const
{
    QWidget *w = control(name);
    EXPECT_EQ(w->y(), twipsToPx(w->property("topTwips").toInt())) << name << " is not where its top says";
    return w->property("topTwips").toInt();
}

QString EntryTest::label(const char *name) const
{
    return window->findChild<QLabel *>(QString::fromLatin1(name))->text();
}

// Day comes before month: 5/3/2026 is 5 March. Text that does not fit the format gives an invalid
// date.
QDate EntryTest::shownDate() const
{
    return QDate::fromString(label("Label3"), QStringLiteral("d/M/yyyy"));
}

CodeRow EntryTest::panelShows() const
{
    CodeRow shown;
    // Panel positions count from 1, so element 0 keeps its default value.
    for (int p = 1; p <= kLastPanelPos; ++p)
        shown[p] = checked(controlOfPosition(p).toLatin1().constData()) ? 1 : 0;
    return shown;
}

const Panel &EntryTest::panel() const
{
    return *window->findChild<Panel *>();
}

QStringList EntryTest::listLines() const
{
    auto *list = window->findChild<QAbstractItemView *>(QStringLiteral("List1"));
    QStringList lines;
    for (int r = 0; r < list->model()->rowCount(); ++r)
        lines << list->model()->index(r, 0).data().toString();
    return lines;
}

// Gives -1 when the list has no current line.
int EntryTest::selectedLine() const
{
    return window->findChild<QAbstractItemView *>(QStringLiteral("List1"))->currentIndex().row();
}

// Also checks that the file is undamaged and that its announced count equals the number of records
// parsed.
std::vector<CodeRow> EntryTest::recordsOf(const QDate &date) const
{
    const ParsedDayFile parsed = parseDayFile(fileOf(date));
    EXPECT_FALSE(parsed.damage) << "damaged day file";
    EXPECT_EQ(parsed.announced, int(parsed.records.size()));
    return parsed.records;
}

QStringList EntryTest::shownTexts(const QString &kind) const
{
    QStringList texts;
    for (const auto &s : messages.shown) {
        if (s.kind == kind)
            texts << s.text;
    }
    return texts;
}

// Takes the pixels actually on the screen, after letting pending repaints run. drawnAfresh() has
// the widget paint itself anew instead, and both convert to RGB32 so that the images can be
// compared.
QImage EntryTest::onScreen() const
{
    QCoreApplication::processEvents();
    return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

QImage EntryTest::drawnAfresh() const
{
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace kv::test
