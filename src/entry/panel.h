#pragma once

#include "entry/controlnames.h"
#include "entry/directionpads.h"
#include "entry/optionbutton.h"
#include "entry/panelpositions.h"
#include "record/coderow.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <vector>

class QAbstractButton;

namespace kv {

struct ObscurationPlaces;

// The entry panel: the option buttons and check boxes of the three groups
// and "Observation Interrupted", with the interlocks that keep them
// consistent. Every change of a check box's value, and every option that
// becomes chosen, runs that control's behaviour at once, whether the observer
// clicked it or another behaviour changed it; an option that is cleared runs
// nothing.
class Panel : public QObject {
    Q_OBJECT
public:
    // Takes over the controls that buildEntryWindowControls made inside `window`.
    explicit Panel(QWidget *window);

    // The codes the controls describe, positions 1..90 (all others 0).
    // Controls are read whether or not they are shown.
    PanelState read() const;

    // The request to the observer for the first choice the panel still
    // lacks, or an empty string when the panel is complete.
    QString missingChoice() const;

    // Shows a stored record on the panel (see panel.cpp for how the record
    // is kept whole against the preselections of the interlocks).
    struct ShowOutcome {
        int passes = 0;      // passes with behaviours that were needed
        bool forced = false; // the values had to be set without behaviours
    };
    ShowOutcome showOnPanel(const PanelState &state);
    ShowOutcome lastShowOutcome() const { return m_lastShow; }
    // Shows a stored record as showOnPanel shows it on the bare panel (after
    // resetToNil), touching only the controls that are then to look
    // otherwise than now: the record is shown on `bare`, a panel of the same
    // controls that is never on screen, and the look of its controls (chosen
    // or not, shown or not, their places) is copied here without running
    // their behaviours. A window on screen repaints only what changed.
    ShowOutcome showAfresh(const PanelState &state, Panel &bare);

    // The bare panel before a day is loaded: the four "Nil" options chosen
    // and "Observation Interrupted" cleared, which hides every subordinate
    // control.
    void resetToNil();

    QAbstractButton *button(const QString &name) const;
    QWidget *control(const QString &name) const;
    // The Tab stop of a container's options: its chosen option, or its
    // first while nothing is chosen.
    QAbstractButton *chosenOption(const char *container) const;
    // The top edge of a control in twips, relative to its container.
    int top(const QString &name) const;

private:
    // One pass of the literal order: options 1..37, 39, 40 chosen when set;
    // then check boxes 41..89, 38, 90 set to their value.
    void applyWithBehaviours(const PanelState &state);
    void takeLookOf(const Panel &other);
    void applyWithoutBehaviours(const PanelState &state);
    bool describes(const PanelState &state) const;

    void onToggled(QAbstractButton *button, bool checked);
    // Sets a check box or an option, also where that leaves an option group
    // with nothing chosen.
    void setValue(QAbstractButton *button, bool value);

    // Registers the behaviour of a control, named with its caption so that a
    // reader finds it by what the observer sees. A caption that is not the
    // control's throws std::logic_error as the panel is built, in every
    // build: the behaviour would otherwise run for another control than the
    // one its caption names.
    void behaviour(const char *name, const char *caption, std::function<void()> run);
    void setUpBehaviours();
    // The behaviours, group by group.
    void setUpPrecipitationBehaviours();
    void setUpPrecipitationKindBehaviours();
    void setUpThunderBehaviours();
    void setUpObscurationBehaviours();
    void setUpObscurationQualifierBehaviours();
    void setUpOtherPhenomenonBehaviours();
    void setUpDirectionPadBehaviours();

    // The steps of the behaviours.
    bool isChecked(const char *name) const;
    bool anyChecked(const DirectionPad &pad) const;
    void check(const char *name);
    void uncheck(const char *name);
    void select(const char *name) { check(name); }
    void deselect(const char *name);
    void show(const char *name);
    void hide(const char *name);
    void hideAndUncheck(const char *name);
    void setTop(const char *name, int twips);
    int top(const char *name) const { return top(QString::fromLatin1(name)); }
    void clearObservationInterrupted() { uncheck(controls::kObservationInterrupted); }
    // "Nil" of precipitation, of lightning and thunder, of obscuration and
    // of other phenomena, in this order.
    void selectEveryNil();

    // The clearing routines: each hides its controls, then clears them.
    void clearDirectionPad(const DirectionPad &pad);
    void clearThunderDirections() { clearDirectionPad(kThunderPad); }
    void clearObscurationDirections() { clearDirectionPad(kObscurationPad); }
    void clearOtherPhenomenonDirections() { clearDirectionPad(kOtherPhenomenonPad); }
    void clearPrecipitationDistance();
    void clearPrecipitationDetails();
    void clearObscurationQualifiers();
    void clearStormIntensity();
    void clearVisibilityTrend();

    // Steps that several behaviours share.
    void showersRule();
    // Mist, smoke, haze, dust in suspension and drifting snow keep the
    // observer's "Vis.<=5km" through the clearing of the qualifiers.
    void clearObscurationQualifiersKeepingVis5km();
    void smokeLike(const char *extraShown, const ObscurationPlaces &places);
    void dustLike(const ObscurationPlaces &places);
    void stormLike(const ObscurationPlaces &places);
    void whirlLike();

    QWidget *m_window;
    QHash<QString, QWidget *> m_controls;
    // The option buttons, check boxes and frames in the order of
    // panelControlNames, the same in every panel.
    std::vector<QWidget *> m_panelControls;
    QHash<QAbstractButton *, std::function<void()>> m_behaviours;
    // Each group belongs to its container.
    QHash<QAbstractButton *, OptionGroup *> m_groupOf;
    // The control of each record position 1..90, found once: a record is
    // put on the panel and read back position by position.
    std::array<QAbstractButton *, kLastPanelPos + 1> m_byPosition{};
    bool m_quiet = false;
    ShowOutcome m_lastShow;
};

} // namespace kv
