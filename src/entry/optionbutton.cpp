/*
 * Keeps one Tab stop per group of exclusive options and lets code clear the chosen one. Adding or
 * toggling an option runs moveTabStop, so changes made through setValue update the stop too.
 */
#include "entry/optionbutton.h"

namespace kv {

OptionButton::OptionButton(const QString &caption, QWidget *parent) : QRadioButton(caption, parent)
{
}

OptionGroup::OptionGroup(QObject *parent) : QButtonGroup(parent)
{
    setExclusive(true);
    connect(this, &QButtonGroup::buttonToggled, this, [this] { moveTabStop(); });
}

void OptionGroup::add(QAbstractButton *option)
{
    addButton(option);
    moveTabStop();
}

void OptionGroup::setValue(QAbstractButton *option, bool chosen)
{
    if (chosen || !option->isChecked()) {
        option->setChecked(chosen);
        return;
    }
    // An exclusive group refuses to lose its chosen option.
    setExclusive(false);
    // Exclusivity is off just for this call; it must be restored, or later choices would no longer
    // clear each other.
    option->setChecked(false);
    setExclusive(true);
}

void OptionGroup::moveTabStop()
{
    const QList<QAbstractButton *> options = buttons();
    QAbstractButton *stop = checkedButton() ? checkedButton() : (options.isEmpty() ? nullptr : options.first());
    for (QAbstractButton *option : options) {
        const Qt::FocusPolicy policy = option->focusPolicy();
        // Changes just the Tab bit, so focus by click stays as it was.
        option->setFocusPolicy(option == stop ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                              : Qt::FocusPolicy(policy & ~Qt::TabFocus));
    }
}

} // namespace kv
