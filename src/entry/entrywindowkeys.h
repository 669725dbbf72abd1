#pragma once

namespace kv {

struct EntryWindowWidgets;

// The keyboard's way through the entry window, which moves or changes no
// control.
//
// The Tab order goes through the three groups and "Observation
// Interrupted" as the observer reads the panel, each container's options
// first (one Tab stop, the arrows choose within it), then its check boxes
// and nested frames; then the time selector, the commands column by column
// as they stand, and the day's list.
void arrangeEntryTabOrder(const EntryWindowWidgets &widgets);

} // namespace kv
