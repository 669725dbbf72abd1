#pragma once

class QWidget;

namespace kv {

// Hands the keyboard focus to the window at the user's own request (a later
// start of the program): on X11 the request is made at the current time,
// as a pager makes it, since window managers and the X server refuse one
// dated before the user's last action, and the program's last event time
// may be that old. Elsewhere the window system's own activation.
void activateForTheUser(QWidget &window);

} // namespace kv
