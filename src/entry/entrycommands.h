#pragma once

#include <QKeySequence>
#include <QList>
#include <vector>

namespace kv {

class EntryWindow;

// One command of the entry window: the button that runs it (its caption
// as the observer reads it, and its control), what it does, its keys and
// the window's function that does it. A command without a button runs on
// its keys alone.
struct EntryCommand {
    const char *caption; // nullptr: no button
    const char *control; // nullptr: no button
    const char *what;    // for the tooltip and the Keys window
    QList<QKeySequence> keys;
    void (EntryWindow::*run)();
};

// Every command of the entry window, buttons in the order the Keys window
// lists them, then the commands of the keys alone. The window's buttons,
// its keys, their tooltips and the Keys window are all made from it.
// Standard keys where the desktop has one (Delete, Save, Print, Undo, Redo,
// Help, Quit); otherwise Ctrl with a letter or a page key, none of which
// the lists or the panel use.
const std::vector<EntryCommand> &entryCommands();

} // namespace kv
