/*
 * Holds the entry window's layout as data: one constant table with a row for each control, handed
 * out by a single accessor. A row places its control inside the container it names, so moving a
 * frame carries its contents along without touching their rows. The names are the link to the rest
 * of the program: the entry window, once its controls are built, looks up its buttons, labels,
 * list and scroll bar by them, so a name changed here has to change there as well. Captions can't
 * serve as keys, since "Nil" stands on four options and each compass point on three boxes.
 */
#include "entry/controltable.h"

namespace kv {

namespace {

using K = ControlKind;
// Stands in the parent column for the window itself, so the column has to be tested for null
// before it is compared or turned into text as a name. Rows that carry it are placed from the
// window's origin, the others from their container's, and nested offsets add up. Option4 sits at
// 105, 210 in Frame3, which sits at 105, 735 in Frame1, itself at 105, 0 in the window: seen from
// the window that is 105 + 105 + 105 = 315 from the left and 210 + 735 + 0 = 945 from the top.
constexpr const char *kForm = nullptr;

// The direction pads lay their boxes out as a compass rose: N at the top,
// S at the bottom, W left, E right.
const std::vector<WindowControl> kControls = {
    // Precipitation, lightning and thunder.
    {"Frame1", K::GroupBox, "Precipitation/Lightning/Thunder", kForm, 105, 0, 4215, 3885},
    {"Option1", K::Option, "Nil", "Frame1", 105, 210, 645, 195},
    {"Option2", K::Option, "Adjacent precipitation", "Frame1", 105, 420, 1905, 195},
    {"Option3", K::Option, "Precipitation", "Frame1", 105, 630, 1380, 195},
    {"Frame3", K::Frame, "", "Frame1", 105, 735, 2325, 1065},
    {"Option4", K::Option, "Not reaching the ground", "Frame3", 105, 210, 2115, 190},
    {"Option5", K::Option, "Over 8km", "Frame3", 105, 420, 1695, 190},
    {"Option6", K::Option, "Over 5 up to 8km", "Frame3", 105, 630, 2010, 190},
    {"Option7", K::Option, "Up to 5km", "Frame3", 105, 840, 1065, 195},
    {"Frame4", K::Frame, "", "Frame1", 105, 735, 2325, 3060},
    {"Option8", K::Option, "Slight", "Frame4", 105, 210, 855, 195},
    {"Check1", K::Check, "Showers", "Frame4", 1260, 210, 960, 195},
    {"Option9", K::Option, "Moderate", "Frame4", 105, 420, 1065, 195},
    {"Option10", K::Option, "Heavy", "Frame4", 105, 630, 855, 195},
    {"Option11", K::Option, "Violent", "Frame4", 105, 840, 855, 195},
    {"Check2", K::Check, "Drizzle", "Frame4", 315, 1050, 855, 195},
    {"Check10", K::Check, "Freezing", "Frame4", 1260, 1155, 960, 195},
    {"Check3", K::Check, "Rain", "Frame4", 315, 1260, 645, 195},
    {"Check4", K::Check, "Snow flakes", "Frame4", 315, 1470, 1275, 195},
    {"Check50", K::Check, "Snow crystals", "Frame4", 315, 1680, 1380, 195},
    {"Check5", K::Check, "Snow grains", "Frame4", 315, 1890, 1275, 195},
    {"Check6", K::Check, "Ice crystals", "Frame4", 315, 2100, 1275, 195},
    {"Check7", K::Check, "Ice pellets", "Frame4", 315, 2310, 1170, 195},
    {"Check8", K::Check, "Hail", "Frame4", 315, 2520, 645, 195},
    {"Check9", K::Check, "Small hail", "Frame4", 315, 2730, 1065, 195},
    {"Frame5", K::Frame, "", "Frame1", 2520, 210, 1590, 1590},
    {"Option12", K::Option, "Nil", "Frame5", 105, 210, 750, 195},
    {"Option13", K::Option, "Lightning", "Frame5", 105, 420, 1170, 195},
    {"Option14", K::Option, "Thunder", "Frame5", 105, 630, 1065, 195},
    {"Check12", K::Check, "In the vicinity", "Frame5", 210, 945, 1275, 195},
    {"Check13", K::Check, "Heavy", "Frame5", 210, 1155, 960, 195},
    {"Frame2", K::Frame, "", "Frame1", 2520, 1785, 1590, 1590},
    {"Check21", K::Check, "N", "Frame2", 630, 210, 540, 195},
    {"Check20", K::Check, "NW", "Frame2", 315, 420, 645, 195},
    {"Check14", K::Check, "NE", "Frame2", 945, 420, 540, 195},
    {"Check19", K::Check, "W", "Frame2", 105, 735, 540, 195},
    {"Check22", K::Check, "OH", "Frame2", 630, 735, 540, 195},
    {"Check15", K::Check, "E", "Frame2", 1155, 735, 330, 195},
    {"Check18", K::Check, "SW", "Frame2", 315, 1050, 645, 195},
    {"Check16", K::Check, "SE", "Frame2", 945, 1050, 540, 195},
    {"Check17", K::Check, "S", "Frame2", 630, 1260, 435, 195},

    // Obscuration.
    {"Frame6", K::GroupBox, "Obscuration", kForm, 4410, 0, 3480, 3900},
    {"Option15", K::Option, "Nil", "Frame6", 105, 210, 645, 195},
    {"Check30", K::Check, "Vis.<=5km", "Frame6", 2100, 210, 1065, 195},
    {"Option21", K::Option, "Smoke", "Frame6", 105, 420, 855, 195},
    {"Check24", K::Check, "Volc. ash", "Frame6", 945, 420, 960, 195},
    {"Check49", K::Check, "In the vicinity", "Frame6", 2100, 420, 1275, 195},
    {"Option22", K::Option, "Haze", "Frame6", 105, 630, 855, 195},
    {"Check51", K::Check, "Vis.<1km", "Frame6", 2100, 630, 960, 195},
    {"Frame10", K::Frame, "", "Frame6", 1785, 735, 1590, 1590},
    {"Check38", K::Check, "N", "Frame10", 630, 210, 540, 195},
    {"Check37", K::Check, "NW", "Frame10", 315, 420, 750, 195},
    {"Check31", K::Check, "NE", "Frame10", 945, 420, 540, 195},
    {"Check36", K::Check, "W", "Frame10", 105, 735, 540, 195},
    {"Check32", K::Check, "E", "Frame10", 1155, 735, 330, 195},
    {"Check35", K::Check, "SW", "Frame10", 315, 1050, 645, 195},
    {"Check33", K::Check, "SE", "Frame10", 945, 1050, 435, 195},
    {"Check34", K::Check, "S", "Frame10", 630, 1260, 435, 195},
    {"Option23", K::Option, "Dust in suspension", "Frame6", 105, 840, 1695, 195},
    {"Option24", K::Option, "Dust", "Frame6", 105, 1050, 750, 195},
    {"Check29", K::Check, "Blowing", "Frame6", 840, 1050, 855, 195},
    {"Option25", K::Option, "Sand", "Frame6", 105, 1260, 750, 195},
    {"Frame12", K::Frame, "", "Frame6", 1680, 1365, 1695, 960},
    {"Option26", K::Option, "Vis.increasing", "Frame12", 105, 210, 1485, 195},
    {"Option39", K::Option, "Vis.unchanged", "Frame12", 105, 420, 1485, 195},
    {"Option40", K::Option, "Vis.decreasing", "Frame12", 105, 630, 1485, 195},
    {"Option27", K::Option, "Duststorm", "Frame6", 105, 1470, 1065, 195},
    {"Option28", K::Option, "Sandstorm", "Frame6", 105, 1680, 1065, 195},
    {"Option29", K::Option, "Drifting snow", "Frame6", 105, 1890, 1275, 195},
    {"Option30", K::Option, "Blowing snow", "Frame6", 105, 2100, 1380, 195},
    {"Frame8", K::Frame, "", "Frame6", 1785, 2205, 1590, 960},
    {"Option31", K::Option, "Slight", "Frame8", 105, 210, 750, 195},
    {"Option32", K::Option, "Moderate", "Frame8", 105, 420, 1065, 195},
    {"Option33", K::Option, "Severe/Heavy", "Frame8", 105, 630, 1380, 195},
    {"Option16", K::Option, "Mist", "Frame6", 105, 2310, 750, 195},
    {"Option17", K::Option, "Shallow fog", "Frame6", 105, 2520, 1275, 195},
    {"Check23", K::Check, "More or less continuous", "Frame6", 1365, 2520, 2010, 195},
    {"Option18", K::Option, "Fog in the vicinity", "Frame6", 105, 2730, 1590, 195},
    {"Option19", K::Option, "Fog patches", "Frame6", 105, 2940, 1275, 195},
    {"Check25", K::Check, "Partial", "Frame6", 1995, 2940, 750, 195},
    {"Check26", K::Check, "Ice", "Frame6", 2835, 2940, 540, 195},
    {"Option20", K::Option, "Fog", "Frame6", 105, 3150, 645, 195},
    {"Check28", K::Check, "Depositing rime", "Frame6", 735, 3150, 1380, 195},
    {"Check48", K::Check, "Sky obscured", "Frame6", 735, 3360, 1380, 195},

    // Other phenomena.
    {"Frame9", K::GroupBox, "Other phenomena", kForm, 7980, 0, 1800, 3060},
    {"Option34", K::Option, "Nil", "Frame9", 105, 210, 750, 195},
    {"Option35", K::Option, "Dust/sand wirl", "Frame9", 105, 420, 1485, 195},
    {"Option36", K::Option, "Funnel cloud", "Frame9", 105, 630, 1275, 195},
    {"Option37", K::Option, "Squall", "Frame9", 105, 840, 1170, 195},
    {"Check27", K::Check, "Well developed", "Frame9", 210, 1050, 1485, 195},
    {"Check47", K::Check, "In the vicinity", "Frame9", 210, 1260, 1275, 195},
    {"Frame11", K::Frame, "", "Frame9", 105, 1365, 1590, 1590},
    {"Check46", K::Check, "N", "Frame11", 630, 210, 540, 195},
    {"Check45", K::Check, "NW", "Frame11", 315, 420, 645, 195},
    {"Check39", K::Check, "NE", "Frame11", 945, 420, 540, 195},
    {"Check44", K::Check, "W", "Frame11", 105, 735, 540, 195},
    {"Check40", K::Check, "E", "Frame11", 1155, 735, 330, 195},
    {"Check43", K::Check, "SW", "Frame11", 315, 1050, 645, 195},
    {"Check41", K::Check, "SE", "Frame11", 945, 1050, 435, 195},
    {"Check42", K::Check, "S", "Frame11", 630, 1260, 435, 195},

    {"Check11", K::Check, "Observation Interrupted", kForm, 8190, 3255, 1380, 510},

    // Date, time and commands.
    {"Command8", K::Button, "Previous", kForm, 105, 3990, 855, 435},
    {"Label3", K::Label, "", kForm, 1050, 3990, 1380, 330},
    {"Command9", K::Button, "Next", kForm, 2520, 3990, 855, 435},
    {"Command4", K::Button, "Today", kForm, 3465, 3990, 855, 435},
    {"Command1", K::Button, "Process", kForm, 4410, 3990, 1695, 435},
    {"Command3", K::Button, "Delete", kForm, 6195, 3990, 855, 435},
    {"Command12", K::Button, "Summary", kForm, 7140, 3990, 1695, 435},
    {"Command5", K::Button, "About", kForm, 8925, 3990, 855, 435},
    {"Label2", K::Label, "", kForm, 1050, 4305, 1380, 330},
    {"Command11", K::Button, "Now", kForm, 3465, 4515, 855, 435},
    {"Command6", K::Button, "Record", kForm, 4410, 4515, 1695, 435},
    {"Command10", K::Button, "Print", kForm, 6195, 4515, 855, 435},
    {"Command7", K::Button, "Codes", kForm, 7140, 4515, 1695, 435},
    {"Command2", K::Button, "Quit", kForm, 8925, 4515, 855, 435},
    {"HScroll1", K::ScrollBar, "", kForm, 210, 4620, 3060, 330},
    {"Label1", K::Label, "", kForm, 105, 5040, 9675, 435},
    {"List1", K::List, "", kForm, 105, 5565, 9675, 2790},
};

} // namespace

// A row's container has to stand above it, as Frame1 does for Frame3 and Frame3 for Option4, so
// that one pass from top to bottom can find each parent already made. The numbers in the names
// give no order (Option15 opens its group, Option16 comes after Option33), and sorting by name
// would put Check12 ahead of its container Frame5. Frame3 and Frame4 start at the same point of
// Frame1 and overlap. The table is filled during static initialization, so call this from main on,
// not from the initializer of another file's global, which may run first.
const std::vector<WindowControl> &entryWindowControls()
{
    // Gives out the one table by reference: nothing is copied, repeated calls see the same rows in
    // the same order, and the const keeps callers from altering them. The rows' strings are
    // literals, so a copied row stays valid for the rest of the run. New rows have to fit the
    // window size declared in the header: the list ends at 105 + 9675 = 9780 from the left and
    // 5565 + 2790 = 8355 from the top, which leaves 105 twips to the width of 9885 and to the
    // height of 8460.
    return kControls;
}

} // namespace kv
