/*
 * Tests how a click on one control of the panel shows, hides, clears or moves others. A table
 * gives click sequences from the bare panel, with the visibility, checked states and positions
 * expected at the end. One window plays the whole table, and a press of "Command4" before each row
 * makes the panel bare again, so a row can be added or moved without regard to its neighbours. A
 * second test fills the panel, loads another day and expects nothing of it to remain.
 */
#include "entryfixture.h"

#include <QAbstractButton>
#include <QRegularExpression>

using namespace kv;
using namespace kv::test;

namespace {

using Names = std::vector<const char *>;
using Tops = std::vector<std::pair<const char *, int>>;

// A sequence of the observer's clicks from the bare panel and what the panel
// looks like afterwards.
struct Case {
    // Goes into the trace of a failed check, which by itself names just a control and not the row.
    const char *what;
    // Clicked in this order, and each must be visible when its turn comes: Check51 works after
    // Option21 but is hidden on the bare panel. A check box named twice is checked and then
    // unchecked again.
    Names clicks;
    // Holds what the row is about and no more; a control that is not listed is not checked, and an
    // empty list claims nothing.
    Names shown;
    // Independent of the checked state. After Option21, Check51, Option20 the box Check30 is
    // hidden and still checked, so that row lists it both here and in `on`.
    Names hidden;
    Names on;  // chosen or checked
    // Works for hidden controls too, which tells a box that was cleared from one that was merely
    // hidden: in that same row Check51 is hidden and cleared.
    Names off; // not chosen, not checked
    // Top edges in twips within the control's parent. The default lets the many rows that move
    // nothing leave the list out.
    Tops tops = {};
};

// Controls that are visible on the bare panel.
const Names kBare = {"Option1",  "Option2",  "Option3",  "Option12", "Option13", "Option14", "Option15",
                     "Option16", "Option17", "Option18", "Option19", "Option20", "Option21", "Option22",
                     "Option23", "Option24", "Option25", "Option27", "Option28", "Option29", "Option30",
                     "Option34", "Option35", "Option36", "Option37", "Check11"};
// Controls that must be hidden on the bare panel. The two lists do not cover the whole panel:
// Option8 and Check1, for instance, are in neither.
const Names kSubordinate = {"Frame2",  "Frame3",  "Frame4",  "Frame8",  "Frame10", "Frame11", "Frame12",
                            "Check12", "Check13", "Check23", "Check24", "Check25", "Check26", "Check28",
                            "Check29", "Check30", "Check48", "Check49", "Check51", "Check27", "Check47"};

// The order of clicks decides the outcome where controls exclude each other: with Check27 and
// Check47, the one clicked last stays. Rows on the panel are 210 twips apart, as the tops of
// Check1 show: 420 beside Option9, 630 beside Option10, 840 beside Option11. So Option3, Option11
// puts Check1 at 840 and checks it; a further click on Check2 leaves it unchecked at 630, with
// Option10 chosen. Choosing Option3 afresh gives Option8, so in the last row the surviving Option9
// proves that the second click on Option3 ran nothing.
const Case kCases[] = {
    {"observation interrupted returns every group to nil",
     {"Option3", "Check3", "Option14", "Option20", "Option37", "Check11"},
     {},
     {"Frame4", "Check12", "Check13", "Frame2", "Check26", "Check28", "Check48", "Frame12"},
     {"Option1", "Option12", "Option15", "Option34", "Check11"},
     {"Option3", "Check3", "Option8", "Option14", "Option20", "Option40", "Option37"}},
    {"choosing a phenomenon clears observation interrupted",
     {"Check11", "Option20"},
     {},
     {},
     {"Option20"},
     {"Check11"}},
    {"thunder, then precipitation: no direction and no vicinity",
     {"Option14", "Check21", "Check12", "Option3"},
     {"Check13", "Frame4"},
     {"Frame2", "Check12"},
     {"Option8"},
     {"Check21", "Check12"}},
    {"lightning, then precipitation: the direction pad stays",
     {"Option13", "Check21", "Option3"},
     {"Frame2"},
     {"Check12", "Check13"},
     {"Check21"},
     {}},
    {"precipitation back to nil while thunder is chosen",
     {"Option14", "Option3", "Option1"},
     {"Check12", "Check13", "Frame2"},
     {"Frame4", "Frame3"},
     {},
     {}},
    {"adjacent precipitation keeps its pad with nil thunder",
     {"Option2"},
     {"Frame2", "Frame3"},
     {"Frame4", "Check12"},
     {},
     {}},
    {"nil precipitation with nil thunder hides the pad",
     {"Option2", "Check14", "Option5", "Option1"},
     {},
     {"Frame2", "Frame3"},
     {},
     {"Check14", "Option5"}},
    {"adjacent precipitation with thunder offers its qualifiers",
     {"Option14", "Option2"},
     {"Frame2", "Frame3", "Check12", "Check13"},
     {},
     {},
     {}},
    {"precipitation replaces the distance of adjacent precipitation",
     {"Option2", "Option5", "Option3"},
     {"Frame4"},
     {"Frame3", "Frame2"},
     {"Option8"},
     {"Option5"}},
    {"violent forces showers; drizzle alone drops them and makes it heavy",
     {"Option3", "Option11", "Check2"},
     {},
     {},
     {"Option10", "Check2"},
     {"Option11", "Check1"},
     {{"Check1", 630}}},
    {"violent puts showers on its row", {"Option3", "Option11"}, {}, {}, {"Check1"}, {}, {{"Check1", 840}}},
    {"moderate puts showers on its row", {"Option3", "Option9"}, {}, {}, {}, {"Option8"}, {{"Check1", 420}}},
    {"showers stay with rain and drizzle", {"Option3", "Check1", "Check3", "Check2"}, {}, {}, {"Check1"}, {}},
    {"showers go with drizzle alone", {"Option3", "Check1", "Check2"}, {}, {}, {}, {"Check1"}},
    {"unchecking drizzle keeps freezing with rain",
     {"Option3", "Check2", "Check3", "Check10", "Check2"},
     {"Check10"},
     {},
     {"Check10"},
     {"Check2"}},
    {"unchecking rain as well hides and clears freezing",
     {"Option3", "Check2", "Check3", "Check10", "Check2", "Check3"},
     {},
     {"Check10"},
     {},
     {"Check10"}},
    {"rain alone shows freezing unchecked", {"Option3", "Check3"}, {"Check10"}, {}, {}, {"Check10"}},
    {"snow kinds, ice kinds and hail exclude each other",
     {"Option3", "Check4", "Check5", "Check50", "Check6", "Check7", "Check8", "Check9"},
     {},
     {},
     {"Check50", "Check7", "Check9"},
     {"Check4", "Check5", "Check6", "Check8"}},
    {"thunderstorm in the vicinity and heavy exclude each other",
     {"Option14", "Check12", "Check13"},
     {},
     {},
     {"Check13"},
     {"Check12"}},
    {"overhead excludes the compass",
     {"Option13", "Check14", "Check15", "Check22"},
     {},
     {},
     {"Check22"},
     {"Check14", "Check15"}},
    {"a compass direction excludes overhead", {"Option13", "Check22", "Check21"}, {}, {}, {"Check21"}, {"Check22"}},
    {"vis.<1km keeps vis.<=5km checked",
     {"Option21", "Check51", "Check30"},
     {"Check24"},
     {},
     {"Check30", "Check51"},
     {},
     {{"Check30", 420}, {"Check51", 210}}},
    {"vis.<=5km survives hidden into fog",
     {"Option21", "Check51", "Option20"},
     {"Frame12", "Check26", "Check28", "Check48"},
     {"Check30", "Check51"},
     {"Check30", "Option40"},
     {"Check51"},
     {{"Frame12", 2100}, {"Check26", 3150}}},
    {"mist shows the kept vis.<=5km again",
     {"Option21", "Check51", "Option20", "Option16"},
     {"Check30"},
     {"Check51", "Frame12"},
     {"Check30"},
     {"Option40"},
     {{"Check30", 2310}}},
    {"haze and dust in suspension place the visibility boxes",
     {"Option22"},
     {"Check30", "Check51"},
     {"Check24"},
     {},
     {},
     {{"Check30", 630}, {"Check51", 420}}},
    {"dust in suspension", {"Option23"}, {"Check30", "Check51"}, {}, {}, {}, {{"Check30", 840}, {"Check51", 630}}},
    {"blowing dust, then in the vicinity: directions instead of intensity",
     {"Option24", "Check29", "Check51", "Check49"},
     {"Frame10", "Check30"},
     {"Frame8"},
     {"Check30", "Check49"},
     {"Check51", "Option31"},
     {{"Frame10", 1365}, {"Check29", 1050}, {"Check49", 1260}}},
    {"blowing dust in the vicinity, then vis.<1km brings the intensity back",
     {"Option24", "Check29", "Check49", "Check31", "Check51"},
     {"Frame8"},
     {"Frame10"},
     {"Check30", "Check51", "Option31"},
     {"Check49", "Check31"},
     {{"Frame8", 1470}}},
    {"blowing dust places its boxes",
     {"Option24", "Check29"},
     {"Check30", "Check49", "Check51", "Frame8"},
     {},
     {"Option31"},
     {},
     {{"Frame8", 1470}, {"Check30", 1050}, {"Check49", 1260}, {"Check51", 840}}},
    {"blowing sand places its boxes below sand",
     {"Option25", "Check29"},
     {"Frame8"},
     {},
     {"Option31"},
     {},
     {{"Check29", 1260}, {"Frame8", 1680}, {"Check30", 1260}, {"Check49", 1470}, {"Check51", 1050}}},
    {"dust with blowing unchecked keeps the storm intensity chosen",
     {"Option24", "Check29", "Check29"},
     {"Check29"},
     {"Frame8", "Check30", "Check49", "Check51"},
     {"Option31"},
     {"Check29"}},
    {"duststorm preselects slight and vis.decreasing",
     {"Option27"},
     {"Frame8", "Frame12", "Check49"},
     {"Frame10"},
     {"Option31", "Option40"},
     {},
     {{"Check49", 1470}, {"Frame8", 1680}, {"Frame12", 2625}}},
    {"duststorm in the vicinity has directions only",
     {"Option27", "Check49"},
     {"Frame10"},
     {"Frame8", "Frame12"},
     {},
     {"Option31", "Option40"},
     {{"Frame10", 1575}}},
    {"duststorm out of the vicinity again: intensity and an empty trend",
     {"Option27", "Check49", "Check31", "Check49"},
     {"Frame8", "Frame12"},
     {"Frame10"},
     {"Option31"},
     {"Option40", "Option39", "Option26", "Check31"},
     {{"Frame8", 1680}, {"Frame12", 2625}}},
    {"sandstorm",
     {"Option28"},
     {"Frame8", "Frame12", "Check49"},
     {},
     {"Option31", "Option40"},
     {},
     {{"Check49", 1680}, {"Frame8", 1890}, {"Frame12", 2835}}},
    {"drifting snow keeps a checked vis.<=5km hidden",
     {"Option16", "Check30", "Option29"},
     {"Frame8"},
     {"Check30"},
     {"Check30", "Option31"},
     {},
     {{"Frame8", 1785}}},
    {"blowing snow",
     {"Option30"},
     {"Frame8", "Check49"},
     {"Frame12"},
     {"Option31"},
     {},
     {{"Check49", 2100}, {"Frame8", 2310}}},
    {"fog in the vicinity",
     {"Option18"},
     {"Frame10", "Check26"},
     {"Check25"},
     {},
     {},
     {{"Frame10", 1050}, {"Check26", 2730}}},
    {"fog patches",
     {"Option19"},
     {"Frame10", "Check25", "Check26"},
     {},
     {},
     {},
     {{"Frame10", 1260}, {"Check26", 2940}}},
    {"shallow fog", {"Option17"}, {"Check23"}, {"Check26"}, {}, {}},
    {"another obscuration clears the qualifiers",
     {"Option19", "Check25", "Check33", "Option17"},
     {},
     {"Frame10", "Check25"},
     {},
     {"Check25", "Check33"}},
    {"well developed clears the vicinity and its pad",
     {"Option35", "Check47", "Check39", "Check27"},
     {"Check27", "Check47"},
     {"Frame11"},
     {"Check27"},
     {"Check47", "Check39"}},
    {"in the vicinity clears well developed",
     {"Option36", "Check27", "Check47"},
     {"Frame11"},
     {},
     {"Check47"},
     {"Check27"}},
    {"squall has no qualifiers", {"Option35", "Check27", "Option37"}, {}, {"Check27", "Check47"}, {}, {"Check27"}},
    {"an option chosen again runs nothing", {"Option3", "Option9", "Option3"}, {}, {}, {"Option9"}, {"Option8"}},
};

class Interlocks : public EntryTest {};

} // namespace

// The starting state is asserted, so a panel that is not bare ends the whole test. The outcome is
// only expected, so one wrong control does not keep the other checks and rows from reporting.
TEST_F(Interlocks, ClickSequences)
{
    open();
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.what);
        // Needed between rows: the first one ends with Check11 checked, and the second begins with
        // a click on Check11, which would uncheck it without this reset.
        press("Command4"); // a load: the bare panel
        for (const char *name : kBare)
            ASSERT_TRUE(shown(name)) << name;
        // Gives the row's `shown` list its meaning: a frame that was visible from the start would
        // pass there although no click brought it up.
        for (const char *name : kSubordinate)
            ASSERT_FALSE(shown(name)) << name;
        // A failed assertion inside click leaves click alone, not this test. The remaining clicks
        // and checks then run on a panel that missed a step, so the first failure of a row is the
        // one to read.
        for (const char *name : c.clicks)
            click(name);
        for (const char *name : c.shown)
            EXPECT_TRUE(shown(name)) << name << " should be shown";
        // A control also counts as hidden when just a parent of it is hidden, because visibility
        // is asked all the way up to the window.
        for (const char *name : c.hidden)
            EXPECT_FALSE(shown(name)) << name << " should be hidden";
        for (const char *name : c.on)
            EXPECT_TRUE(checked(name)) << name << " should be chosen";
        for (const char *name : c.off)
            EXPECT_FALSE(checked(name)) << name << " should not be chosen";
        // topTwips compares the widget's pixel position with its property as well, so a row also
        // fails when the property changes and the widget stays where it was.
        for (const auto &[name, twips] : c.tops)
            EXPECT_EQ(topTwips(name), twips) << name;
    }
}

// The bare panel after a load, whatever the panel showed before.
TEST_F(Interlocks, EveryLoadStartsFromTheBarePanel)
{
    open();
    // Leaves choices in several groups at once. Check13, Check49 and Check47 are hidden on the
    // bare panel, so each has to follow the option that brings it up.
    clicks({"Option2", "Check14", "Option14", "Check13", "Option27", "Check49", "Option36", "Check47"});
    // The table resets the panel with "Command4"; this goes to another day, so the reset is seen
    // for a second command.
    press("Command8"); // Previous
    // There is something to catch here: Option2 brought up Frame3, Check49 brought up Frame10 and
    // Check47 brought up Frame11.
    for (const char *name : kSubordinate)
        EXPECT_FALSE(shown(name)) << name;
    // The nil choices of the four main groups; a load has to choose them and not just clear the
    // rest.
    for (const char *name : {"Option1", "Option12", "Option15", "Option34"})
        EXPECT_TRUE(checked(name)) << name;
    // Goes through hidden buttons too. The visibility loop above cannot notice a box that was
    // hidden but left checked, which would come back checked when next shown.
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
        // isCheckable leaves out the command buttons. The pattern is anchored at both ends because
        // a bare "Option1" would also match Option14 and skip one of the options clicked above.
        if (b->isCheckable() && !b->objectName().contains(QRegularExpression("^Option(1|12|15|34)$"))) {
            EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
        }
    }
}
