#include "entryfixture.h"

#include "remarks/remark.h"
#include "support/records.h"

#include <QLabel>

using namespace kv;
using namespace kv::test;

namespace {

class Process : public EntryTest {
protected:
    CodeRow processed() const
    {
        CodeRow row = panelShows();
        row.setMinute(0);
        return row;
    }
};

} // namespace

// The requests come in a fixed order; each one names the first choice the
// panel still lacks, and a refused panel leaves the processed state alone.
TEST_F(Process, RequestsTheMissingChoicesInOrder)
{
    open();
    clicks({"Option2", "Option14", "Option18", "Option35", "Check47"});
    const struct {
        const char *completes;
        const char *request;
    } steps[] = {
        {nullptr, "Declare direction of Obscuration"},
        {"Check31", "Declare direction of Other phenomena"},
        {"Check39", "Declare direction of adjacent precipitation/lightning/thunder"},
        {"Check22", "Declare type or distance of adjacent precipitation"},
    };
    for (const auto &step : steps) {
        if (step.completes)
            click(step.completes);
        messages.shown.clear();
        press("Command1");
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].kind, "request");
        EXPECT_EQ(messages.shown[0].text, step.request);
        EXPECT_EQ(label("Label1"), "nil") << "a refused panel is not processed";
    }
    // What "Record" would take is still the nil of the carried-over row.
    press("Command6");
    EXPECT_EQ(fileOf(kToday), "0\r\n") << "a refused panel is not processed";
    click("Option6");
    messages.shown.clear();
    press("Command1");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(processed(), rec({2, 6, 14, 18, 35, 62, 71, 79, 87}));
    EXPECT_EQ(label("Label1"), remarkOf(processed()));
}

TEST_F(Process, RequestsAKindOfPrecipitationAndAVisibilityTrend)
{
    open();
    clicks({"Option3", "Check1"});
    press("Command1");
    clicks({"Option1", "Option27", "Check49", "Check31", "Check49"});
    press("Command1");
    EXPECT_EQ(shownTexts("request"),
              QStringList({"Declare precipitation type", "Declare visibility change during the preceding hour"}));
    click("Option39");
    press("Command1");
    EXPECT_EQ(shownTexts("request").size(), 2);
    EXPECT_EQ(processed(), rec({1, 12, 27, 31, 34, 39}));
    EXPECT_EQ(label("Label1"), "slight duststorm, vis.unchanged");
}

// The panel is read as it stands, hidden controls included; the list and
// the day log stay as they are.
TEST_F(Process, ReadsEveryControlWhetherShownOrNot)
{
    open();
    press("Command1");
    EXPECT_EQ(processed(), rec({1, 12, 15, 34}));
    EXPECT_EQ(label("Label1"), "nil");

    clicks({"Option3", "Option9", "Check3", "Option16", "Check30", "Option29"});
    press("Command1");
    EXPECT_EQ(processed(), rec({3, 9, 12, 29, 31, 34, 43, 70}));
    EXPECT_EQ(label("Label1"), "moderate rain ; slight drifting snow");

    clicks({"Option24", "Check29", "Check29"});
    press("Command1");
    EXPECT_EQ(processed(), rec({3, 9, 12, 24, 31, 34, 43}));
    EXPECT_EQ(label("Label1"), "moderate rain ; low drifting dust");
    EXPECT_EQ(listLines(), QStringList({"PREV  nil"}));
    EXPECT_EQ(fileOf(kToday), "0\r\n");
}
