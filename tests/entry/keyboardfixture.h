#pragma once

#include "entryfixture.h"

#include <QAccessibleInterface>

#include <QKeySequence>
#include <functional>
#include <QSet>

namespace kv::test {

// The entry window driven from the keyboard: key presses go where the focus
// is, as a real keyboard's do, and every press is counted.
class KeyboardTest : public EntryTest {
protected:
    // Opens the window and makes it the active one, so that its keys work.
    EntryWindow &openActive();
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void keys(Qt::Key k, int times);
    void shortcut(const QKeySequence &sequence);
    // Moderate rain ten minutes before now, recorded with the shortcuts
    // from wherever the keyboard is: the keystroke goal's sequence.
    void recordModerateRainTenMinutesBeforeNow();
    QWidget *focused() const;
    QString focusedName() const;
    int keystrokes = 0;
};

// What the panel shows: every control's value, whether it is shown, and the
// tops the interlocks move. Two panels that read alike were left alike by
// what drove them.
struct PanelPicture {
    QSet<QString> checked;
    QSet<QString> shown;
    QMap<QString, int> tops;
    bool operator==(const PanelPicture &) const = default;
};
PanelPicture pictureOf(QWidget &window);
std::ostream &operator<<(std::ostream &os, const PanelPicture &picture);

// Walks what assistive technology reads of a window, a node per widget
// (the lines of a list are the list's), and checks the rules every window
// keeps: every node has a name, on one line, and no two read alike (name
// and description). Runs `each` on every node; returns how many there are.
int walkAccessible(QWidget &top, const std::function<void(QAccessibleInterface &, QWidget &)> &each = {});

} // namespace kv::test
