#pragma once

#include "entry/entrycommands.h"

#include <QDialog>

namespace kv {

// "Keys" (F1): every key of the entry window's commands, one row each, as
// the command table gives them: the keys, the button that runs the same
// command (if any) and what it does. Escape or "Close" closes it.
class KeysWindow final : public QDialog {
    Q_OBJECT
public:
    KeysWindow(const std::vector<EntryCommand> &commands, QWidget *parent);
};

} // namespace kv
