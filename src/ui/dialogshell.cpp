/*
 * Builds the common frame of the fixed-size dialogs and wires their two buttons. A derived window
 * creates its own controls first and then calls addPrintAndClose, which connects the buttons,
 * gives them keys, styles the controls and sets the focus. Showing the window centres it and turns
 * on the keyboard focus look.
 */
#include "ui/dialogshell.h"

#include "ui/commandkeys.h"
#include "ui/dialogcontrols.h"
#include "ui/focusframestyle.h"
#include "ui/windowsupport.h"
#include "units/twips.h"

#include <QPushButton>

namespace kv {

DialogShell::DialogShell(const char *name, const QString &title, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::CustomizeWindowHint)
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(title);
    setWindowIcon(programIcon());
    setModal(true);
    setFixedSize(twipsToPx(9885), twipsToPx(8460));
}

void DialogShell::addPrintAndClose(const QRect &printPlace, const QRect &closePlace, std::function<void()> print)
{
    QPushButton *printButton = button(this, dialogcontrols::kPrint, QStringLiteral("Print"), printPlace);
    m_close = button(this, dialogcontrols::kClose, QStringLiteral("Close"), closePlace);
    connect(printButton, &QPushButton::clicked, this, std::move(print));
    // Closing goes through accept(), so a dialog run with exec() returns Accepted from this
    // button.
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    giveKeys(*printButton, QStringLiteral("Print"), standardKeys(QKeySequence::Print, Qt::CTRL | Qt::Key_P));
    giveKeys(*m_close, QStringLiteral("Close"), standardKeys(QKeySequence::Close, Qt::CTRL | Qt::Key_W));
    for (QPushButton *b : {printButton, m_close}) {
        pressOnReturn(*b);
        // The description copies the tooltip, so giveKeys has to run before this loop.
        b->setAccessibleDescription(b->toolTip());
    }
    // Only children that exist by now get the style, so controls added later would have no focus
    // frame.
    useFocusFrame(*this);
    // The window opens ready to be closed, not with a list's heading framed
    // for the keyboard.
    m_close->setFocus();
}

void DialogShell::showEvent(QShowEvent *event)
{
    centreOnScreen(*this);
    // The focus on "Close" is framed from the start, not only after a key.
    setAttribute(Qt::WA_KeyboardFocusChange);
    QDialog::showEvent(event);
}

} // namespace kv
