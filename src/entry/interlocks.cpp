// The interlocks of the entry panel: what each choice shows, hides, clears,
// preselects and moves. Each group of the panel registers its behaviours in
// its own file; this one holds what they share. Top edges are in twips
// inside the control's group.

#include "entry/panel.h"

namespace kv {

void Panel::setUpBehaviours()
{
    setUpPrecipitationBehaviours();
    setUpPrecipitationKindBehaviours();
    setUpThunderBehaviours();
    setUpObscurationBehaviours();
    setUpObscurationQualifierBehaviours();
    setUpOtherPhenomenonBehaviours();
    setUpDirectionPadBehaviours();

    // Observation interrupted excludes every phenomenon; each "Nil" then
    // hides and clears what its group showed.
    behaviour("Check11", "Observation Interrupted", [this] {
        if (isChecked("Check11"))
            selectEveryNil();
    });
}

void Panel::selectEveryNil()
{
    select("Option1");
    select("Option12");
    select("Option15");
    select("Option34");
}

// Clearing routines. Each hides its controls first, then clears them; every
// check box it unchecks runs its own behaviour.

void Panel::clearDirectionPad(const DirectionPad &pad)
{
    hide(pad.frame);
    for (const char *box : pad.compass)
        uncheck(box);
    if (pad.overhead)
        uncheck(pad.overhead);
}

void Panel::clearPrecipitationDistance()
{
    hide("Frame3");
    for (const char *name : {"Option4", "Option5", "Option6", "Option7"})
        deselect(name);
}

void Panel::clearPrecipitationDetails()
{
    hide("Frame4");
    for (const char *name : {"Check1", "Check2", "Check3", "Check4", "Check50", "Check5", "Check6", "Check7",
                             "Check8", "Check9"})
        uncheck(name);
    hideAndUncheck("Check10");
    for (const char *name : {"Option8", "Option9", "Option10", "Option11"})
        deselect(name);
}

void Panel::clearObscurationQualifiers()
{
    for (const char *name : {"Check23", "Check24", "Check25", "Check26", "Check28", "Check29", "Check30",
                             "Check48", "Check49", "Check51"})
        hideAndUncheck(name);
}

void Panel::clearStormIntensity()
{
    hide("Frame8");
    for (const char *name : {"Option31", "Option32", "Option33"})
        deselect(name);
}

void Panel::clearVisibilityTrend()
{
    hide("Frame12");
    for (const char *name : {"Option40", "Option39", "Option26"})
        deselect(name);
}

} // namespace kv
