/*
 * Gives a button keyboard access in two ways: shortcuts that work across its window, and an event
 * filter that handles Return and Enter on the button itself. Both end in click(), so whatever is
 * connected to the button's clicked signal runs the same way as for the mouse.
 */
#include "ui/commandkeys.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QShortcut>
#include <QStringList>

namespace kv {

namespace {

// Presses its button on Return or Enter, with no modifier but the keypad's.
class ReturnPresses final : public QObject {
public:
    // The button is also the filter's parent, so the filter is deleted with it and the reference
    // does not outlive it.
    explicit ReturnPresses(QAbstractButton &button) : QObject(&button), m_button(button) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_button && event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            const bool returnKey = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            if (returnKey && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                // Auto-repeats are swallowed without a click, so holding Return presses the button
                // once. Returning true also keeps the key from reaching a dialog's default button.
                if (!key->isAutoRepeat())
                    m_button.click();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QAbstractButton &m_button;
};

} // namespace

void giveKeys(QAbstractButton &button, const QString &what, const QList<QKeySequence> &keys)
{
    if (keys.isEmpty()) {
        button.setToolTip(what);
        return;
    }
    // The window is looked up now, so the button must already sit in its final window. The
    // shortcut belongs to that window, while the connection ends with the button.
    auto *shortcut = new QShortcut(button.window());
    shortcut->setKeys(keys);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, &button, [&button] {
        // A key does what a click on the button does, and no more: not while
        // the button is hidden or disabled.
        if (button.isVisible() && button.isEnabled())
            button.click();
    });
    button.setToolTip(QStringLiteral("%1 (%2)").arg(what, keyNames(keys)));
}

QString keyNames(const QList<QKeySequence> &keys)
{
    QStringList names;
    for (const QKeySequence &key : keys)
        names << key.toString(QKeySequence::NativeText);
    return names.join(QStringLiteral(", "));
}

QList<QKeySequence> standardKeys(QKeySequence::StandardKey command, const QKeySequence &otherwise)
{
    const QList<QKeySequence> keys = QKeySequence::keyBindings(command);
    return keys.isEmpty() ? QList<QKeySequence>{otherwise} : keys;
}

void pressOnReturn(QAbstractButton &button)
{
    button.installEventFilter(new ReturnPresses(button));
}

} // namespace kv
