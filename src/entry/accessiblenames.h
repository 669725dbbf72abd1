#pragma once

namespace kv {

struct EntryWindowWidgets;

// What assistive technology reads of the entry window's controls. A
// control's accessible name is its caption, on one line; its description
// says what it belongs to: the group or pad it is in ("Nil" of
// "Lightning or thunder", "N" of "Direction of obscuration"), so that no
// two controls read alike. The untitled frames are named by what they
// choose, the commands described by what they do and their keys, the
// labels by what they show (their text stays their name) and the list
// named; the time selector names itself, with its time.
// Runs after the commands have their keys and tooltips.
void describeEntryWindow(const EntryWindowWidgets &widgets);

} // namespace kv
