#pragma once

#include <QKeySequence>
#include <QList>

class QAbstractButton;
class QWidget;

namespace kv {

// The keyboard's ways to a command button.

// The keys run the button as a click does, wherever the focus is in the
// button's window; its tooltip names them after `what` (what the command
// does, for a caption that is a single word). The first key is the one
// the tooltip shows first. A button without keys has `what` as its tooltip.
void giveKeys(QAbstractButton &button, const QString &what, const QList<QKeySequence> &keys);

// The keys as the desktop writes them, "Ctrl+Return, Ctrl+Enter".
QString keyNames(const QList<QKeySequence> &keys);

// The desktop's keys for a standard command, or `otherwise` where the
// desktop has none (as on a bare X server).
QList<QKeySequence> standardKeys(QKeySequence::StandardKey command, const QKeySequence &otherwise);

// Return and Enter press the button while it has the focus, as Space does,
// also where it is no default button.
void pressOnReturn(QAbstractButton &button);

} // namespace kv
