#include "entry/optionbutton.h"

namespace kv {

OptionButton::OptionButton(const QString &caption, QWidget *parent) : QRadioButton(caption, parent)
{
    setAutoExclusive(false);
}

void OptionButton::nextCheckState()
{
    if (!isChecked())
        setChecked(true);
}

void OptionGroup::clearOthers(const QAbstractButton *chosen) const
{
    for (QAbstractButton *option : m_options) {
        if (option != chosen)
            option->setChecked(false);
    }
}

} // namespace kv
