#include "entryfixture.h"

#include "support/records.h"

#include <QScrollBar>

using namespace kv;
using namespace kv::test;

namespace {

const QDate kPast(2026, 12, 20);
const CodeRow kRain = samples::kSlightRain;
const CodeRow kFog = samples::kFog;
const CodeRow kSquall = samples::kSquall;

class Record : public EntryTest {
protected:
    // Opens the window on a date with these records.
    void openOn(const QDate &date, const std::vector<CodeRow> &records)
    {
        put(date, records);
        open();
        while (shownDate() > date)
            press("Command8");
    }
    // A squall on an otherwise clear panel, processed.
    void processSquall()
    {
        click("Option37");
        press("Command1");
    }
    QStringList questions() const { return shownTexts("confirm"); }
};

} // namespace

TEST_F(Record, TheTypicalRoadOfTheDay)
{
    clock.set(utc(kToday, 10, 5));
    open();
    press("Command11"); // Now
    EXPECT_EQ(label("Label2"), "10:05");
    clicks({"Option3", "Option9", "Check3"});
    press("Command1");
    EXPECT_EQ(label("Label1"), "moderate rain");
    press("Command6");
    EXPECT_TRUE(questions().isEmpty()) << "the first record of an empty day";
    EXPECT_EQ(recordsOf(kToday), std::vector<CodeRow>({rec({3, 9, 12, 15, 34, 43}, "10:05")}));
    EXPECT_EQ(listLines(), QStringList({"PREV  nil", "10:05 moderate rain"}));
    EXPECT_EQ(selectedLine(), 1);
}

// A: the carried-over row with a panel equal to it.
TEST_F(Record, UnchangedCarriedOverRowDoesNothing)
{
    openOn(kPast, {});
    const QByteArray before = fileOf(kPast);
    press("Command1");
    press("Command6");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(fileOf(kPast), before);
}

// B: before the first record, asking first when the day has records.
TEST_F(Record, BeforeTheFirstRecord)
{
    openOn(kPast, {kRain});
    selectLine(0);
    processSquall();
    setTime(at(5, 0));
    messages.answers = {false};
    press("Command6");
    EXPECT_EQ(questions(), QStringList({"CONFIRM MODIFICATION?"}));
    EXPECT_EQ(fileOf(kPast), dayBytes({kRain})) << "cancel leaves the file as it was";
    EXPECT_EQ(listLines().size(), 2);
    EXPECT_EQ(selectedLine(), 0) << "a cancelled record leaves the selection";

    press("Command6");
    EXPECT_EQ(recordsOf(kPast), std::vector<CodeRow>({rec({1, 12, 15, 37}, "05:00"), kRain}));
    EXPECT_EQ(listLines(), QStringList({"PREV  nil", "05:00 squall", "06:00 slight rain"}));
    EXPECT_EQ(selectedLine(), 2);
    EXPECT_EQ(panelShows().sameCodes(kRain), true) << "the panel shows the last record";
}

// B at 00:00 on an empty day needs no question.
TEST_F(Record, FirstRecordOfAnEmptyDayAtMidnight)
{
    openOn(kPast, {});
    processSquall();
    press("Command6");
    EXPECT_TRUE(questions().isEmpty());
    EXPECT_EQ(recordsOf(kPast), std::vector<CodeRow>({rec({1, 12, 15, 37}, "00:00")}));
    EXPECT_EQ(listLines(), QStringList({"PREV  nil", "00:00 squall"}));
}

// With the first record at 00:00, row 0 can only insert another at 00:00.
TEST_F(Record, SecondRecordAtMidnightGoesAheadOfTheFirst)
{
    const CodeRow midnightRain = rec({3, 8, 43, 12, 15, 34}, "00:00");
    openOn(kPast, {midnightRain});
    selectLine(0);
    auto *bar = window->findChild<QScrollBar *>("HScroll1");
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 0);
    processSquall();
    press("Command6");
    EXPECT_EQ(questions(), QStringList({"CONFIRM MODIFICATION?"}));
    EXPECT_EQ(recordsOf(kPast), std::vector<CodeRow>({rec({1, 12, 15, 37}, "00:00"), midnightRain}));
    EXPECT_EQ(listLines(), QStringList({"PREV  nil", "00:00 squall", "00:00 slight rain"}));
    // The last record shares its minute with the one before; it shows its own.
    EXPECT_EQ(label("Label2"), "00:00");
    EXPECT_EQ(bar->value(), 0);
}

// C: the selected record's own minute; the codes are replaced.
TEST_F(Record, SameMinuteReplacesTheCodes)
{
    openOn(kPast, {kRain, kFog});
    selectLine(1);
    processSquall(); // the rain row with a squall added
    messages.answers = {false};
    press("Command6");
    EXPECT_EQ(recordsOf(kPast), std::vector<CodeRow>({kRain, kFog}));
    press("Command6");
    EXPECT_EQ(questions(), QStringList({"CONFIRM MODIFICATION?", "CONFIRM MODIFICATION?"}));
    EXPECT_EQ(recordsOf(kPast), std::vector<CodeRow>({rec({3, 8, 43, 12, 15, 37}, "06:00"), kFog}));
}

TEST_F(Record, UnchangedRecordAtItsMinuteStillAsksAndRewrites)
{
    openOn(kPast, {kRain, kFog});
    dir.writeRaw(kPast, dayBytes({kRain, kFog}) + "trailing line the day file never had\r\n");
    press("Command8");
    press("Command9"); // the day loaded again as it now stands
    press("Command6");
    EXPECT_EQ(questions(), QStringList({"CONFIRM MODIFICATION?"}));
    EXPECT_EQ(fileOf(kPast), dayBytes({kRain, kFog})) << "the file is written again";
}

// D: an unchanged record moved in time; a panel changed without "Process"
// does not count.
TEST_F(Record, UnprocessedPanelOnlyMovesTheRecord)
{
    openOn(kPast, {kRain, kFog});
    selectLine(1);
    click("Option37");
    setTime(at(7, 0));
    EXPECT_EQ(label("Label2"), "07:00");
    messages.answers = {false};
    press("Command6");
    EXPECT_EQ(recordsOf(kPast), std::vector<CodeRow>({kRain, kFog}));
    press("Command6");
    CodeRow moved = kRain;
    moved.setMinute(at(7, 0));
    EXPECT_EQ(recordsOf(kPast), std::vector<CodeRow>({moved, kFog}));
}

// E: an earlier minute puts the new record just before the selected one.
TEST_F(Record, EarlierMinuteInsertsBeforeTheSelectedRecord)
{
    openOn(kPast, {kRain, kFog, kSquall});
    selectLine(2);
    clicks({"Option15"});
    click("Option22");
    press("Command1");
    setTime(at(7, 0));
    press("Command6");
    EXPECT_EQ(questions(), QStringList({"CONFIRM MODIFICATION?"}));
    EXPECT_EQ(recordsOf(kPast), std::vector<CodeRow>({kRain, rec({1, 12, 22, 34}, "07:00"), kFog, kSquall}));
    EXPECT_EQ(listLines().last(), "09:00 squall");
    EXPECT_EQ(selectedLine(), 4);
}

// F: after the selected record; no question only after today's last one.
TEST_F(Record, LaterMinuteAppendsAfterTheSelectedRecord)
{
    put(kToday, {kRain});
    open();
    processSquall();
    setTime(at(11, 0));
    press("Command6");
    EXPECT_TRUE(questions().isEmpty()) << "today's newest record";
    EXPECT_EQ(recordsOf(kToday), std::vector<CodeRow>({kRain, rec({3, 8, 43, 12, 15, 37}, "11:00")}));

    selectLine(1);
    click("Option34");
    press("Command1");
    setTime(at(6, 30));
    messages.answers = {false};
    press("Command6");
    EXPECT_EQ(questions(), QStringList({"CONFIRM MODIFICATION?"})) << "not the last record";
    EXPECT_EQ(recordsOf(kToday), std::vector<CodeRow>({kRain, rec({3, 8, 43, 12, 15, 37}, "11:00")}));
}

TEST_F(Record, LaterMinuteOnAnEarlierDayAsks)
{
    openOn(kPast, {kRain});
    processSquall();
    setTime(at(23, 59));
    messages.answers = {false};
    press("Command6");
    EXPECT_EQ(questions(), QStringList({"CONFIRM MODIFICATION?"}));
    EXPECT_EQ(recordsOf(kPast), std::vector<CodeRow>({kRain}));
    EXPECT_EQ(listLines(), QStringList({"PREV  nil", "06:00 slight rain"}));
    press("Command6");
    EXPECT_EQ(recordsOf(kPast), std::vector<CodeRow>({kRain, rec({3, 8, 43, 12, 15, 37}, "23:59")}));
}

// A record that only repeats the one before it is collapsed by the reload.
TEST_F(Record, RepeatOfThePreviousRecordIsCollapsed)
{
    openOn(kPast, {kRain, kFog});
    selectLine(2);
    clicks({"Option3", "Check3", "Option15"});
    press("Command1");
    setTime(at(7, 0));
    press("Command6");
    EXPECT_EQ(recordsOf(kPast), std::vector<CodeRow>({kRain, kFog}));
    EXPECT_EQ(listLines().size(), 3);
}

TEST_F(Record, DeleteRemovesTheSelectedRecord)
{
    openOn(kPast, {kRain, kFog, kSquall});
    selectLine(0);
    press("Command3");
    EXPECT_TRUE(messages.shown.empty()) << "the carried-over row cannot be deleted";

    selectLine(2);
    messages.answers = {false};
    press("Command3");
    EXPECT_EQ(questions(), QStringList({"CONFIRM DELETION?"}));
    EXPECT_EQ(recordsOf(kPast), std::vector<CodeRow>({kRain, kFog, kSquall}));
    EXPECT_EQ(listLines().size(), 4);

    press("Command3");
    EXPECT_EQ(recordsOf(kPast), std::vector<CodeRow>({kRain, kSquall}));
    EXPECT_EQ(listLines(), QStringList({"PREV  nil", "06:00 slight rain", "09:00 squall"}));
    EXPECT_EQ(selectedLine(), 2);

    press("Command3");
    press("Command3");
    EXPECT_EQ(fileOf(kPast), "0\r\n");
    EXPECT_EQ(listLines(), QStringList({"PREV  nil"}));
    EXPECT_EQ(selectedLine(), 0);
}

// Deleting a record between two equal ones collapses them into the first.
TEST_F(Record, DeleteBetweenEqualRecordsCollapsesThem)
{
    CodeRow laterRain = kRain;
    laterRain.setMinute(at(10, 0));
    openOn(kPast, {kRain, kFog, laterRain});
    selectLine(2);
    press("Command3");
    EXPECT_EQ(recordsOf(kPast), std::vector<CodeRow>({kRain}));
}
