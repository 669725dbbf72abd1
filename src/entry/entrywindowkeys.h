#pragma once

class QWidget;

namespace kv {

// The keyboard's ways through the entry window, none of which moves or
// changes a control.
//
// The Tab order goes through the three groups and "Observation
// Interrupted" as the observer reads the panel, each container's options
// first (one Tab stop, the arrows choose within it), then its check boxes
// and nested frames; then the time selector, the commands column by column
// as they stand, and the day's list.
void arrangeEntryTabOrder(QWidget &window);

// Every command of the entry window gets its key; each button's tooltip
// names it.
void giveEntryCommandKeys(QWidget &window);

} // namespace kv
