/*
 * Checks that the entry window's tables agree with each other and that a mismatch is refused with
 * std::logic_error. The panel's name list is tested by dropping or adding one name and passing the
 * result to the check together with the control table. Captions are tested by building the real
 * controls on a bare widget, changing one text and constructing a Panel on it. The last test
 * compares the command table with the buttons of the control table.
 */
#include "entryfixture.h"

#include "entry/controlnames.h"
#include "entry/controltable.h"
#include "entry/entrycommands.h"
#include "entry/entrywindowlayout.h"
#include "entry/panel.h"

#include <QAbstractButton>
#include <QMap>
#include <QWidget>
#include <cstring>
#include <stdexcept>

using namespace kv;
using namespace kv::test;

namespace {

// Derives from EntryTest for its QApplication, which must exist before the tests below create
// widgets.
class ControlNames : public EntryTest {};

// Copies the panel's name list, leaving out every entry equal to the given one. The names are C
// strings, so strcmp compares their text where == would compare addresses.
std::vector<const char *> namesWithout(const char *left)
{
    std::vector<const char *> names;
    for (const char *name : panelControlNames()) {
        if (std::strcmp(name, left) != 0)
            names.push_back(name);
    }
    return names;
}

// Appends without looking for the name first, so passing one already in the list produces a
// duplicate.
std::vector<const char *> namesWith(const char *added)
{
    std::vector<const char *> names = panelControlNames();
    names.push_back(added);
    return names;
}

TEST_F(ControlNames, NameEveryOptionCheckBoxAndFrameOfThePanelOnce)
{
    // The unchanged list must pass; otherwise the refusals in the next test would not show that
    // the altered name caused them.
    EXPECT_NO_THROW(requireNamesOfEveryPanelControl(panelControlNames(), entryWindowControls()));
}

TEST_F(ControlNames, ANameAstrayIsRefusedAtStart)
{
    const struct {
        const char *fault;
        std::vector<const char *> names;
    } cases[] = {
        {"a control without a name", namesWithout(controls::kRain)},
        {"a frame without a name", namesWithout(controls::kStormIntensityFrame)},
        {"a name given twice", namesWith(controls::kFog)},
        {"a name the table does not hold", namesWith("Check52")},
        {"a command button is no control of the panel", namesWith("Command1")},
        {"a group box is no control of the panel", namesWith("Frame6")},
    };
    for (const auto &c : cases)
        EXPECT_THROW(requireNamesOfEveryPanelControl(c.names, entryWindowControls()), std::logic_error) << c.fault;
}

// The behaviours are registered with the caption of their control; a
// control that reads otherwise stops the panel from being built, in every
// build.
TEST_F(ControlNames, ABehaviourForAControlWithAnotherCaptionIsRefusedAtStart)
{
    const struct {
        const char *name;
        const char *caption;
    } cases[] = {
        {controls::kRain, "Snow flakes"},
        {controls::kDuststorm, "Sandstorm"},
        {controls::kObservationInterrupted, "Observation\nResumed"},
    };
    for (const auto &c : cases) {
        // A fresh set of controls for each case, so that one changed caption cannot cause the next
        // case's exception.
        QWidget bare;
        buildEntryWindowControls(&bare);
        bare.findChild<QAbstractButton *>(QString::fromLatin1(c.name))->setText(QString::fromLatin1(c.caption));
        EXPECT_THROW(Panel panel(&bare), std::logic_error) << c.name;
    }
    QWidget bare;
    buildEntryWindowControls(&bare);
    EXPECT_NO_THROW(Panel panel(&bare)) << "the captions as the control table gives them";
}

} // namespace

namespace {

// The command table puts each command on its button by the caption the
// observer reads: every button of the window has one command, and every
// command a button or a key.
TEST_F(ControlNames, EveryButtonRunsTheOneCommandOfItsCaption)
{
    QMap<QByteArray, QByteArray> captionOfButton;
    for (const WindowControl &control : entryWindowControls()) {
        if (control.kind == ControlKind::Button)
            captionOfButton.insert(control.name, control.caption);
    }
    QMap<QByteArray, QByteArray> commandOfButton;
    for (const EntryCommand &command : entryCommands()) {
        // A command without a button is allowed only if it has keys.
        EXPECT_FALSE(command.keys.isEmpty() && !command.control) << command.what << ": no way to run it";
        if (!command.control)
            continue;
        // Has to come before the insert, which would silently replace the first command of the
        // same button.
        EXPECT_FALSE(commandOfButton.contains(command.control)) << command.control << " has two commands";
        commandOfButton.insert(command.control, command.caption);
    }
    // Comparing whole maps works in both directions: a button without a command, a command for an
    // unknown button and a differing caption all fail.
    EXPECT_EQ(commandOfButton, captionOfButton);
}

} // namespace
