#include "entry/panel.h"

#include "entry/controlnames.h"
#include "entry/controltable.h"
#include "entry/panelpositions.h"
#include "record/positions.h"
#include "ui/unheardcontrols.h"
#include "units/twips.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QScopedValueRollback>
#include <stdexcept>
#include <string>

namespace kv {

using namespace controls;

namespace {

// A control's top edge is kept in twips beside its pixel place: the
// interlocks move controls in twips.
void placeTop(QWidget &w, int twips)
{
    w.setProperty("topTwips", twips);
    w.move(w.x(), twipsToPx(twips));
}

int topOf(const QWidget &w)
{
    return w.property("topTwips").toInt();
}

} // namespace

Panel::Panel(QWidget *window) : QObject(window), m_window(window)
{
    requireNamesOfEveryPanelControl(panelControlNames(), entryWindowControls());
    QHash<QWidget *, OptionGroup *> groupOfContainer;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w->objectName().isEmpty())
            continue;
        m_controls.insert(w->objectName(), w);
        if (auto *option = qobject_cast<OptionButton *>(w)) {
            OptionGroup *&group = groupOfContainer[option->parentWidget()];
            if (!group)
                group = new OptionGroup(option->parentWidget());
            group->add(option);
            m_groupOf.insert(option, group);
        }
        if (qobject_cast<OptionButton *>(w) || qobject_cast<QCheckBox *>(w)) {
            auto *b = static_cast<QAbstractButton *>(w);
            // toggled is the one signal of both paths: the observer's click and
            // a behaviour's change. Hooking clicked as well would run twice.
            connect(b, &QAbstractButton::toggled, this, [this, b](bool checked) { onToggled(b, checked); });
        }
    }
    for (const char *name : panelControlNames())
        m_panelControls.push_back(m_controls.value(QString::fromLatin1(name)));
    for (int p = 1; p <= kLastPanelPos; ++p)
        m_byPosition[p] = button(controlOfPosition(p));
    setUpBehaviours();
}

void Panel::onToggled(QAbstractButton *button, bool checked)
{
    // A cleared option runs nothing. Its group cleared the others of the
    // container before the chosen one's behaviour looks at the panel.
    if (!checked && m_groupOf.contains(button))
        return;
    if (m_quiet)
        return;
    if (const auto it = m_behaviours.constFind(button); it != m_behaviours.constEnd())
        (*it)();
}

void Panel::setValue(QAbstractButton *button, bool value)
{
    if (OptionGroup *group = m_groupOf.value(button))
        group->setValue(button, value);
    else
        button->setChecked(value);
}

void Panel::behaviour(const char *name, const char *caption, std::function<void()> run)
{
    QAbstractButton *b = button(QString::fromLatin1(name));
    if (!b)
        throw std::logic_error(std::string("entry panel: no option or check box ") + name);
    // "Observation Interrupted" is shown on two lines.
    const QString shown = b->text().replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (shown != QLatin1String(caption))
        throw std::logic_error(std::string("entry panel: the behaviour of \"") + caption + "\" belongs to " + name +
                               ", which reads \"" + shown.toStdString() + "\"");
    m_behaviours.insert(b, std::move(run));
}

QAbstractButton *Panel::button(const QString &name) const
{
    return qobject_cast<QAbstractButton *>(m_controls.value(name));
}

QAbstractButton *Panel::chosenOption(const char *container) const
{
    const QList<OptionButton *> options = control(QString::fromLatin1(container))
                                              ->findChildren<OptionButton *>(Qt::FindDirectChildrenOnly);
    for (OptionButton *option : options) {
        if (option->isChecked())
            return option;
    }
    return options.isEmpty() ? nullptr : options.first();
}

QWidget *Panel::control(const QString &name) const
{
    return m_controls.value(name);
}

int Panel::top(const QString &name) const
{
    return topOf(*control(name));
}

bool Panel::isChecked(const char *name) const
{
    return button(QString::fromLatin1(name))->isChecked();
}

bool Panel::anyChecked(const DirectionPad &pad) const
{
    for (const char *box : pad.compass) {
        if (isChecked(box))
            return true;
    }
    return pad.overhead && isChecked(pad.overhead);
}

void Panel::check(const char *name)
{
    button(QString::fromLatin1(name))->setChecked(true);
}

void Panel::uncheck(const char *name)
{
    setValue(button(QString::fromLatin1(name)), false);
}

void Panel::deselect(const char *name)
{
    setValue(button(QString::fromLatin1(name)), false);
}

void Panel::show(const char *name)
{
    control(QString::fromLatin1(name))->setHidden(false);
}

void Panel::hide(const char *name)
{
    control(QString::fromLatin1(name))->setHidden(true);
}

void Panel::hideAndUncheck(const char *name)
{
    hide(name);
    uncheck(name);
}

void Panel::setTop(const char *name, int twips)
{
    placeTop(*control(QString::fromLatin1(name)), twips);
}

PanelState Panel::read() const
{
    PanelState state;
    for (int p = 1; p <= kLastPanelPos; ++p)
        state[p] = m_byPosition[p]->isChecked() ? 1 : 0;
    return state;
}

QString Panel::missingChoice() const
{
    const auto shown = [this](const char *name) { return !control(QString::fromLatin1(name))->isHidden(); };
    const auto anyOf = [this](std::initializer_list<const char *> names) {
        for (const char *name : names) {
            if (isChecked(name))
                return true;
        }
        return false;
    };
    if (shown(kObscurationPad.frame) && !anyChecked(kObscurationPad))
        return QStringLiteral("Declare direction of Obscuration");
    if (shown(kOtherPhenomenonPad.frame) && !anyChecked(kOtherPhenomenonPad))
        return QStringLiteral("Declare direction of Other phenomena");
    if (shown(kThunderPad.frame) && !anyChecked(kThunderPad))
        return QStringLiteral("Declare direction of adjacent precipitation/lightning/thunder");
    if (shown(kDistanceFrame) && !anyOf({kNotReachingTheGround, kOver8km, kOver5UpTo8km, kUpTo5km}))
        return QStringLiteral("Declare type or distance of adjacent precipitation");
    // "Showers" and "Freezing" are no kinds of precipitation.
    if (shown(kPrecipitationDetailFrame) && !anyOf({kDrizzle, kRain, kSnowFlakes, kSnowGrains, kIceCrystals,
                                                    kIcePellets, kHail, kSmallHail, kSnowCrystals}))
        return QStringLiteral("Declare precipitation type");
    if (shown(kVisibilityTrendFrame) && !anyOf({kVisIncreasing, kVisUnchanged, kVisDecreasing}))
        return QStringLiteral("Declare visibility change during the preceding hour");
    return {};
}

void Panel::resetToNil()
{
    selectEveryNil();
    uncheck(kObservationInterrupted);
}

namespace {

// The order in which a stored record is put back on the panel: the options
// first, then the check boxes.
const std::vector<int> &optionOrder()
{
    static const std::vector<int> order = [] {
        std::vector<int> o;
        for (int p = 1; p <= pos::Squall; ++p)
            o.push_back(p);
        o.push_back(pos::VisUnchanged);
        o.push_back(pos::VisDecreasing);
        return o;
    }();
    return order;
}

const std::vector<int> &checkOrder()
{
    static const std::vector<int> order = [] {
        std::vector<int> o;
        for (int p = pos::Showers; p <= pos::ObscurationInTheVicinity; ++p)
            o.push_back(p);
        o.push_back(pos::SnowCrystals);
        o.push_back(pos::VisBelow1km);
        return o;
    }();
    return order;
}

} // namespace

void Panel::applyWithBehaviours(const PanelState &state)
{
    for (int p : optionOrder()) {
        if (state.isSet(p))
            m_byPosition[p]->setChecked(true);
    }
    for (int p : checkOrder())
        m_byPosition[p]->setChecked(state.isSet(p));
}

void Panel::applyWithoutBehaviours(const PanelState &state)
{
    m_quiet = true;
    for (int p : optionOrder()) {
        if (!state.isSet(p))
            setValue(m_byPosition[p], false);
    }
    for (int p : optionOrder()) {
        if (state.isSet(p))
            m_byPosition[p]->setChecked(true);
    }
    for (int p : checkOrder())
        setValue(m_byPosition[p], state.isSet(p));
    m_quiet = false;
}

Panel::ShowOutcome Panel::showAfresh(const PanelState &state, Panel &bare)
{
    {
        const UnheardControls offScreen;
        bare.resetToNil();
        m_lastShow = bare.showOnPanel(state);
    }
    takeLookOf(bare);
    return m_lastShow;
}

void Panel::takeLookOf(const Panel &other)
{
    const QScopedValueRollback quiet(m_quiet, true);
    const std::size_t count = m_panelControls.size();
    for (std::size_t i = 0; i < count; ++i) {
        QWidget *mine = m_panelControls[i];
        const QWidget *theirs = other.m_panelControls[i];
        if (mine->isHidden() != theirs->isHidden())
            mine->setHidden(theirs->isHidden());
        if (const int top = topOf(*theirs); topOf(*mine) != top)
            placeTop(*mine, top);
    }
    // Cleared before chosen, so that no container ever holds two chosen options.
    for (const bool chosen : {false, true}) {
        for (std::size_t i = 0; i < count; ++i) {
            auto *mine = qobject_cast<QAbstractButton *>(m_panelControls[i]);
            const auto *theirs = qobject_cast<const QAbstractButton *>(other.m_panelControls[i]);
            if (mine && theirs->isChecked() == chosen && mine->isChecked() != chosen)
                setValue(mine, chosen);
        }
    }
}

bool Panel::describes(const PanelState &state) const
{
    const PanelState shown = read();
    for (int p = 1; p <= kLastPanelPos; ++p) {
        if (shown[p] != (state.isSet(p) ? 1 : 0))
            return false;
    }
    return true;
}

// A stored record must come back on the panel exactly as it was recorded.
// Setting the controls once in the literal order lets the interlocks of a
// later control overwrite an earlier one's value: a duststorm chosen after
// its "Vis.increasing" preselects "Vis.decreasing", "Blowing" preselects
// "Slight" over a stored "Moderate", drizzle before rain drops the showers
// of violent rain. So the order is repeated: the second pass chooses again
// only what the first one lost, and its behaviours show the subordinate
// controls of the values that now stand. When passes stop helping, the
// stored values are set without behaviours, keeping the shown controls.
Panel::ShowOutcome Panel::showOnPanel(const PanelState &state)
{
    constexpr int kMaxPasses = 4;
    ShowOutcome outcome;
    for (outcome.passes = 1; outcome.passes <= kMaxPasses; ++outcome.passes) {
        applyWithBehaviours(state);
        if (describes(state))
            return m_lastShow = outcome;
    }
    outcome.passes = kMaxPasses;
    applyWithoutBehaviours(state);
    outcome.forced = true;
    return m_lastShow = outcome;
}

} // namespace kv
