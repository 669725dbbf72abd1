#include "entryfixture.h"

#include "support/records.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QScrollBar>

using namespace kv;
using namespace kv::test;

namespace {

const QDate kPast(2026, 12, 20);

class TimeSelection : public EntryTest {
protected:
    // The last instant of today, and the midnight a second reading would
    // already find.
    const QDateTime kLastInstant = utc(kToday, 23, 59, 59, 999);
    const QDateTime kNextMidnight = utc(kToday.addDays(1), 0, 0);

    QScrollBar *bar() const { return window->findChild<QScrollBar *>("HScroll1"); }
    std::pair<int, int> limits() const { return {bar()->minimum(), bar()->maximum()}; }
    void goBackTo(const QDate &date)
    {
        while (shownDate() > date)
            press("Command8");
    }
};

} // namespace

TEST_F(TimeSelection, CarriedOverRowOfAnEmptyDay)
{
    open();
    EXPECT_EQ(selectedLine(), 0);
    EXPECT_EQ(limits(), std::make_pair(0, at(12, 0))) << "today: up to the present minute";
    EXPECT_EQ(label("Label2"), "00:00");
    EXPECT_TRUE(listLines().at(selectedLine()).startsWith("PREV ")) << "the carried-over line is selected";
    goBackTo(kPast);
    EXPECT_EQ(limits(), std::make_pair(0, 1439));
    EXPECT_EQ(label("Label3"), "20/12/2026");
}

TEST_F(TimeSelection, RecordsBetweenTheirNeighbours)
{
    put(kPast, {rec({1, 12, 15, 37}, "10:00"), rec({1, 12, 16, 34}, "10:01"), rec({1, 12, 22, 34}, "10:02")});
    open();
    goBackTo(kPast);
    EXPECT_EQ(listLines(), QStringList({"PREV  nil", "10:00 squall", "10:01 mist", "10:02 haze"}));
    EXPECT_EQ(selectedLine(), 3);
    EXPECT_EQ(limits(), std::make_pair(at(10, 2), 1439));
    selectLine(2);
    EXPECT_EQ(limits(), std::make_pair(at(10, 1), at(10, 1)));
    EXPECT_EQ(label("Label2"), "10:01");
    EXPECT_EQ(label("Label1"), "mist");
    EXPECT_TRUE(checked("Option16"));
    selectLine(1);
    EXPECT_EQ(limits(), std::make_pair(0, at(10, 0)));
    selectLine(0);
    EXPECT_EQ(limits(), std::make_pair(0, at(9, 59)));
    EXPECT_TRUE(listLines().at(selectedLine()).startsWith("PREV ")) << "the carried-over line is selected";
}

TEST_F(TimeSelection, ScrollBarSetsTheTime)
{
    open();
    setTime(at(9, 7));
    EXPECT_EQ(label("Label2"), "09:07");
    EXPECT_EQ(selectedLine(), 0) << "row 0 is still selected";
}

TEST_F(TimeSelection, TodaysNewestRecordFollowsTheClock)
{
    put(kToday, {rec({1, 12, 15, 37}, "10:00")});
    open();
    EXPECT_EQ(limits(), std::make_pair(0, at(12, 0))) << "the first record may move back to 00:00";
    clock.set(utc(kToday, 12, 5, 30));
    window->clockTick();
    EXPECT_EQ(limits(), std::make_pair(0, at(12, 5)));
    selectLine(0);
    clock.set(utc(kToday, 12, 6));
    window->clockTick();
    EXPECT_EQ(limits(), std::make_pair(0, at(9, 59))) << "only the last row grows";
}

// The tick reads the clock once: the newest record's time may still grow to
// 23:59 of the ending day, not shrink to the minute of the one beginning.
TEST_F(TimeSelection, TickAtMidnightReadsTheClockOnce)
{
    put(kToday, {rec({1, 12, 15, 37}, "10:00")});
    clock.set(utc(kToday, 23, 59, 58));
    open();
    ASSERT_EQ(limits(), std::make_pair(0, at(23, 59)));
    clock.thenRead({kLastInstant, kLastInstant, kNextMidnight});
    window->clockTick();
    EXPECT_EQ(limits(), std::make_pair(0, at(23, 59)));
    EXPECT_EQ(bar()->value(), at(10, 0));
    EXPECT_TRUE(window->windowTitle().endsWith("22/12/2026  23:59:59")) << window->windowTitle().toStdString();

    // The next tick is in the new day: the caption follows it, the selected
    // date and its time limits stay.
    clock.set(kNextMidnight);
    window->clockTick();
    EXPECT_TRUE(window->windowTitle().endsWith("23/12/2026  00:00:00")) << window->windowTitle().toStdString();
    EXPECT_EQ(shownDate(), kToday);
    EXPECT_EQ(limits(), std::make_pair(0, at(23, 59)));
}

// "Now" takes the date and the minute from one reading, so a record made
// next lands at 23:59 of the day it shows, not at 00:00 of it.
TEST_F(TimeSelection, NowInTheLastInstantOfADayReadsTheClockOnce)
{
    put(kToday, {rec({1, 12, 16, 34}, "08:00")});
    open();
    clock.thenRead({kLastInstant, kNextMidnight});
    press("Command11");
    EXPECT_EQ(shownDate(), kToday);
    EXPECT_EQ(bar()->value(), at(23, 59));
    EXPECT_EQ(label("Label2"), "23:59");

    click("Option37"); // a squall beside the mist on the panel
    press("Command1");
    press("Command6");
    EXPECT_EQ(recordsOf(kToday), std::vector<CodeRow>({rec({1, 12, 16, 34}, "08:00"), rec({1, 12, 16, 37}, "23:59")}));
}

TEST_F(TimeSelection, DateCommands)
{
    open();
    press("Command9"); // Next on today
    EXPECT_EQ(shownDate(), kToday);
    press("Command8");
    EXPECT_EQ(shownDate(), kToday.addDays(-1));
    press("Command8");
    press("Command9");
    EXPECT_EQ(shownDate(), kToday.addDays(-1));
    press("Command4"); // Today
    EXPECT_EQ(shownDate(), kToday);
    // The day before last year's first day: the year changes with the file name.
    for (int i = 0; i < 22; ++i)
        press("Command8");
    EXPECT_EQ(shownDate(), QDate(2026, 11, 30));
    EXPECT_TRUE(dir.exists(QDate(2026, 11, 26)));
}

TEST_F(TimeSelection, NowShowsTheLastRecordAtThePresentMinute)
{
    put(kToday, {rec({1, 12, 16, 34}, "08:00"), rec({1, 12, 15, 37}, "10:00")});
    clock.set(utc(kToday, 11, 42, 10));
    open();
    press("Command8");
    press("Command11");
    EXPECT_EQ(shownDate(), kToday);
    EXPECT_EQ(selectedLine(), 2);
    EXPECT_TRUE(checked("Option37"));
    EXPECT_EQ(label("Label1"), "squall");
    EXPECT_EQ(bar()->value(), at(11, 42));
    EXPECT_EQ(label("Label2"), "11:42");
}

TEST_F(TimeSelection, CarriedOverRowComesFromTheNearestEarlierDay)
{
    put(kToday.addDays(-3), {rec({1, 12, 20, 40, 34}, "08:00")});
    open();
    EXPECT_EQ(listLines(), QStringList({"PREV   fog, vis.decreasing"}));
    EXPECT_TRUE(checked("Option20"));
    EXPECT_TRUE(shown("Frame12"));
}

// A click on the selected line brings its record back over unprocessed changes.
TEST_F(TimeSelection, ClickingTheSelectedLineAgainShowsItsRecord)
{
    put(kPast, {rec({1, 12, 16, 34}, "08:00"), rec({1, 12, 15, 37}, "10:00")});
    open();
    goBackTo(kPast);
    selectLine(1);
    clicks({"Option3", "Option20"});
    setTime(at(9, 0));
    selectLine(1);
    EXPECT_TRUE(checked("Option16"));
    EXPECT_TRUE(checked("Option1"));
    EXPECT_FALSE(shown("Frame4"));
    EXPECT_EQ(label("Label2"), "08:00");
    EXPECT_EQ(selectedLine(), 1);
}

namespace {

// Counts the times a widget is painted whole; a neighbour that overlaps it
// has the overlap painted again with it, which is no repaint of its own.
class WholePaints final : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            paints += static_cast<QPaintEvent *>(event)->rect() == static_cast<QWidget *>(watched)->rect() ? 1 : 0;
        return false;
    }
};

} // namespace

// A line whose limits leave the time selector looking as it did (one
// allowed minute, then another) does not repaint it; a line whose limits
// move the handle does. Either way the window on the screen is the
// window drawn afresh, the selector's minute and limits those of the line.
TEST_F(TimeSelection, RepaintsTheSelectorOnlyWhenItsLookChanges)
{
    put(kPast, {rec({1, 12, 15, 37}, "10:00"), rec({1, 12, 16, 34}, "10:01"), rec({1, 12, 22, 34}, "10:02"),
                rec({1, 12, 15, 37}, "10:03")});
    open();
    goBackTo(kPast);
    WholePaints count;
    bar()->installEventFilter(&count);
    const auto showLine = [&](int row) {
        count.paints = 0;
        selectLine(row);
        QCoreApplication::processEvents();
        const int paints = count.paints;
        // Drawing the window afresh paints the selector once more.
        EXPECT_EQ(onScreen(), drawnAfresh()) << "line " << row;
        return paints;
    };
    showLine(2);
    EXPECT_EQ(limits(), std::make_pair(at(10, 1), at(10, 1)));
    EXPECT_EQ(showLine(3), 0) << "one allowed minute looks as another";
    EXPECT_EQ(limits(), std::make_pair(at(10, 2), at(10, 2)));
    EXPECT_EQ(bar()->value(), at(10, 2));
    EXPECT_GT(showLine(1), 0) << "the handle moves";
    EXPECT_EQ(bar()->value(), at(10, 0));
    EXPECT_GT(showLine(2), 0) << "and back";
}
