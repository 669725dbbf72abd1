#include "variedday.h"

#include "entry/entrywindowlayout.h"
#include "entry/panel.h"

#include <QAbstractButton>
#include <QWidget>

#include <random>

namespace kv::bench {

namespace {

// The observer's clicks on a panel that starts at "Nil": a few random
// choices among the controls shown, then more until the panel is complete.
class RandomObserver {
public:
    explicit RandomObserver(unsigned seed) : m_random(seed)
    {
        buildEntryWindowControls(&m_form);
        m_panel = new Panel(&m_form);
        for (QAbstractButton *button : m_form.findChildren<QAbstractButton *>()) {
            if (button->isCheckable())
                m_choices.push_back(button);
        }
    }

    PanelState nextState()
    {
        for (;;) {
            m_panel->resetToNil();
            const int wanted = pick(8) + 1;
            for (int click = 0; click < 40; ++click) {
                if (click >= wanted && m_panel->missingChoice().isEmpty())
                    return m_panel->read();
                clickAnyShown();
            }
        }
    }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    void clickAnyShown()
    {
        for (;;) {
            QAbstractButton *button = m_choices[static_cast<std::size_t>(pick(int(m_choices.size())))];
            if (button->isVisibleTo(&m_form)) {
                button->click();
                return;
            }
        }
    }

    std::mt19937 m_random;
    QWidget m_form;
    Panel *m_panel = nullptr;
    std::vector<QAbstractButton *> m_choices;
};

} // namespace

std::vector<CodeRow> variedDay(int records, unsigned seed, int endMinute)
{
    RandomObserver observer(seed);
    std::vector<CodeRow> day;
    day.reserve(static_cast<std::size_t>(records));
    PanelState last;
    for (int i = 0; i < records; ++i) {
        PanelState row = observer.nextState();
        // A repeat of the record before would be collapsed at the load.
        while (i > 0 && row == last)
            row = observer.nextState();
        last = row;
        row.setMinute(static_cast<int>(static_cast<long long>(i) * endMinute / records));
        day.push_back(row);
    }
    return day;
}

} // namespace kv::bench
