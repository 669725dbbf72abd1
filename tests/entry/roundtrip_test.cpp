/*
 * Drives the entry window with random clicks and checks that a record, once stored and shown
 * again, processes back to the same codes. Each round clicks visible controls, processes until no
 * request is left, records at the next minute and processes the reloaded panel; afterwards every
 * stored row is selected and processed once more. An empty messages.shown after "Process" is the
 * sign of a complete panel, so the list has to be cleared before each press that is judged by it.
 * A second test does the same with a few hand-picked records.
 */
#include "entryfixture.h"

#include "support/records.h"

#include <QAbstractButton>
#include <QScrollBar>
#include <random>
#include <set>

using namespace kv;
using namespace kv::test;

namespace {

const QDate kPast(2026, 12, 19);

// The observer at work: random clicks on whatever the panel shows, then
// "Process", answering each request with a click in the pad it names.
class RoundTrip : public EntryTest {
protected:
    // The fixed seed makes a failing run repeatable with the same standard library; each test gets
    // a fresh fixture and so starts the sequence anew.
    std::mt19937 rng{20261222};

    // Both bounds are inclusive, so the result is 0 to n - 1 and n must be at least 1.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    std::vector<QAbstractButton *> visibleIn(const QStringList &names) const
    {
        std::vector<QAbstractButton *> found;
        for (const QString &name : names) {
            QAbstractButton *b = window->findChild<QAbstractButton *>(name);
            // isVisibleTo asks whether the button would show with its window, so hidden pads drop
            // out even if the window itself is not on screen.
            if (b && b->isVisibleTo(window.get()))
                found.push_back(b);
        }
        return found;
    }
    std::vector<QAbstractButton *> panelButtons() const
    {
        std::vector<QAbstractButton *> found;
        for (QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
            // Plain push buttons are not checkable, which keeps the random clicks to the choices.
            if (b->isCheckable() && b->isVisibleTo(window.get()))
                found.push_back(b);
        }
        return found;
    }
    void clickButton(QAbstractButton *b) { click(b->objectName().toLatin1().constData()); }

    static QStringList numbered(const char *prefix, std::initializer_list<int> numbers)
    {
        QStringList names;
        for (int n : numbers)
            names << QString::fromLatin1(prefix) + QString::number(n);
        return names;
    }

    // The pad that a request asks for.
    static QStringList answersTo(const QString &request)
    {
        if (request == "Declare direction of Obscuration")
            return numbered("Check", {31, 32, 33, 34, 35, 36, 37, 38});
        if (request == "Declare direction of Other phenomena")
            return numbered("Check", {39, 40, 41, 42, 43, 44, 45, 46});
        if (request == "Declare direction of adjacent precipitation/lightning/thunder")
            return numbered("Check", {14, 15, 16, 17, 18, 19, 20, 21, 22});
        if (request == "Declare type or distance of adjacent precipitation")
            return numbered("Option", {4, 5, 6, 7});
        if (request == "Declare precipitation type")
            return numbered("Check", {2, 3, 4, 5, 6, 7, 8, 9, 50});
        if (request == "Declare visibility change during the preceding hour")
            return numbered("Option", {26, 39, 40});
        // The empty list returned here also fails the assertion in processCompleted, which ends
        // the attempts.
        ADD_FAILURE() << "unknown request " << request.toStdString();
        return {};
    }

    // Processes the panel, completing it as the requests say.
    void processCompleted()
    {
        // A random answer need not settle a request at once; the limit keeps a request that never
        // goes away from looping forever.
        for (int attempt = 0; attempt < 20; ++attempt) {
            messages.shown.clear();
            press("Command1");
            if (messages.shown.empty())
                return;
            const auto candidates = visibleIn(answersTo(messages.shown.back().text));
            ASSERT_FALSE(candidates.empty()) << messages.shown.back().text.toStdString();
            clickButton(candidates[pick(int(candidates.size()))]);
        }
        FAIL() << "the panel could not be completed";
    }

    std::set<QString> visibleButtons() const
    {
        std::set<QString> names;
        for (QAbstractButton *b : panelButtons())
            names.insert(b->objectName());
        return names;
    }
};

// Sets the minute of a copy to 0, so that comparing two rows ignores their times.
CodeRow codes(CodeRow row)
{
    row.setMinute(0);
    return row;
}

} // namespace

// Every record the panel can produce comes back on it unchanged: shown
// after its load or selected in the list, "Process" gives its codes again.
TEST_F(RoundTrip, PanelRecordsComeBackUnchanged)
{
    constexpr int kRecords = 300;
    open();
    while (shownDate() > kPast)
        press("Command8");

    int minute = 0;
    int mended = 0;
    std::map<int, std::set<QString>> shownAtRecording;
    for (int i = 0; i < kRecords; ++i) {
        const int clicksNow = 1 + pick(8);
        for (int c = 0; c < clicksNow; ++c) {
            // Read again before each click, because the click before may have shown or hidden
            // controls.
            const auto buttons = panelButtons();
            clickButton(buttons[pick(int(buttons.size()))]);
        }
        processCompleted();
        // A fatal failure in a helper only returns from the helper, so the test has to stop
        // itself.
        if (HasFatalFailure())
            return;
        // Taken before "Record", since the reload puts the last stored record on the panel.
        const CodeRow made = codes(panelShows());
        const std::set<QString> shownNow = visibleButtons();
        // Rising minutes, 00:01 to 05:00 for 300 records, place each record after the last one.
        setTime(++minute);
        press("Command6");

        // The reload shows the last record; processing it again changes nothing.
        const DayLog &log = window->loadedDay().dayLog;
        // A record that repeats the one before is collapsed by the reload; the last row then keeps
        // an earlier minute and there is nothing new to compare.
        if (log.row(log.count()).minute() == minute) {
            ASSERT_EQ(codes(log.row(log.count())), made);
            shownAtRecording[minute] = shownNow;
        }
        mended += panel().lastShowOutcome().passes > 1;
        messages.shown.clear();
        press("Command1");
        ASSERT_TRUE(messages.shown.empty()) << "a loaded record is complete: " << i;
        ASSERT_EQ(codes(panelShows()), codes(log.row(log.count()))) << "after the load, record " << i;
    }

    const std::vector<CodeRow> stored = recordsOf(kPast);
    // Collapsed repeats make the count smaller than 300, but more than 150 must remain for the run
    // to mean anything.
    ASSERT_GT(stored.size(), size_t(kRecords / 2));
    int sameControlsShown = 0;
    for (int r = 1; r <= int(stored.size()); ++r) {
        selectLine(r);
        mended += panel().lastShowOutcome().passes > 1;
        EXPECT_FALSE(panel().lastShowOutcome().forced) << "row " << r;
        // Only counted, not required: the same codes may come back with other controls visible.
        sameControlsShown += visibleButtons() == shownAtRecording[stored[r - 1].minute()];
        messages.shown.clear();
        press("Command1");
        ASSERT_TRUE(messages.shown.empty()) << "row " << r;
        EXPECT_EQ(codes(panelShows()), codes(stored[r - 1])) << "row " << r;
    }
    // The set must hold records that the literal order alone would change.
    EXPECT_GT(mended, 0);
    RecordProperty("records", int(stored.size()));
    RecordProperty("mended", mended);
    RecordProperty("sameControlsShown", sameControlsShown);
    std::cout << stored.size() << " records, " << mended << " shown with a second pass, " << sameControlsShown
              << " with the same controls shown as when recorded\n";
}

// The records that the literal order of setting the controls used to change.
TEST_F(RoundTrip, RecordsThatInterlocksWouldOverwrite)
{
    const std::vector<CodeRow> records = {
        rec({1, 12, 26, 27, 32, 34}, "01:00"),         // duststorm, vis.increasing
        rec({1, 12, 24, 32, 34, 69, 70}, "02:00"),     // blowing dust, moderate
        rec({3, 11, 12, 15, 34, 41, 42, 43}, "03:00"), // violent drizzle and rain showers
        rec({1, 12, 26, 28, 31, 34, 88}, "04:00"),     // sandstorm, vis.increasing, sky obscured
        rec({1, 12, 25, 33, 34, 69, 70, 90}, "05:00"), // severe blowing sand, vis.<1km
    };
    put(kPast, records);
    open();
    while (shownDate() > kPast)
        press("Command8");
    for (int r = 1; r <= int(records.size()); ++r) {
        SCOPED_TRACE(r);
        selectLine(r);
        press("Command1");
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(codes(panelShows()), codes(records[r - 1]));
        // A single pass would mean that the record no longer exercises the interlocks.
        EXPECT_GT(panel().lastShowOutcome().passes, 1);
    }
    selectLine(3);
    EXPECT_EQ(topTwips("Check1"), 840) << "violent keeps showers on its row";
}
