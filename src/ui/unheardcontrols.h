#pragma once

#include <QAccessible>

namespace kv {

// While it lives, what controls change is not passed on to assistive
// technology: for controls that are never on screen (the copy of a panel
// a window works a state out on), whose changes would otherwise reach a
// screen reader as a flood of names and states of controls nobody sees,
// and hold up what it says of the window the observer is working in.
// Only such controls may change while it lives: every change is kept back.
class UnheardControls {
public:
    UnheardControls();
    ~UnheardControls();
    UnheardControls(const UnheardControls &) = delete;
    UnheardControls &operator=(const UnheardControls &) = delete;

private:
    QAccessible::UpdateHandler m_before;
};

} // namespace kv
