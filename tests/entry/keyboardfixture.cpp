/*
 * Sends key presses to whichever widget has the focus, and captures what a window shows, either as
 * a picture that can be compared or as the tree assistive technology reads. Repeated keys,
 * shortcuts and the rain sequence all end in one method, which finds the target and counts the
 * press. The window has to be open and active first, or the focus lookup has nothing to go by.
 */
#include "keyboardfixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QTest>

namespace kv::test {

EntryWindow &KeyboardTest::openActive()
{
    open();
    window->activateWindow();
    // Not an ASSERT, which needs a void function; this one must still return the window.
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    return *window;
}

QWidget *KeyboardTest::focused() const
{
    return QApplication::focusWidget();
}

QString KeyboardTest::focusedName() const
{
    return focused() ? focused()->objectName() : QStringLiteral("(none)");
}

void KeyboardTest::key(Qt::Key k, Qt::KeyboardModifiers modifiers)
{
    ++keystrokes;
    // Looked up anew for each press, so a Tab decides where the next key of a sequence goes.
    QWidget *target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    // A failure leaves only this method: the caller goes on, and the press is already counted.
    ASSERT_TRUE(target) << "nothing takes the key";
    QTest::keyClick(target, k, modifiers);
}

void KeyboardTest::keys(Qt::Key k, int times)
{
    for (int i = 0; i < times; ++i)
        key(k);
}

void KeyboardTest::shortcut(const QKeySequence &sequence)
{
    // One chord makes one press; an empty sequence also stops here, before its first element is
    // read.
    ASSERT_EQ(sequence.count(), 1);
    const QKeyCombination combination = sequence[0];
    key(combination.key(), combination.keyboardModifiers());
}

// Adds 13 to the count: eight single presses, two Downs and three Tabs. Each step starts from the
// focus the one before it left.
void KeyboardTest::recordModerateRainTenMinutesBeforeNow()
{
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_N));      // Now, on the first group
    keys(Qt::Key_Down, 2);                             // Precipitation
    key(Qt::Key_Tab);                                  // to the intensities
    key(Qt::Key_Down);                                 // Moderate
    keys(Qt::Key_Tab, 3);                              // over Showers and Drizzle to Rain
    key(Qt::Key_Space);                                // Rain
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Return)); // Process
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_M));      // to the time
    key(Qt::Key_Left, Qt::ControlModifier);            // ten minutes earlier
    shortcut(QKeySequence::Save);                      // Record
}

PanelPicture pictureOf(QWidget &window)
{
    PanelPicture picture;
    for (QWidget *w : window.findChildren<QWidget *>()) {
        const QString name = w->objectName();
        if (!name.startsWith(QLatin1String("Option")) && !name.startsWith(QLatin1String("Check")) &&
            !name.startsWith(QLatin1String("Frame")))
            continue;
        if (auto *b = qobject_cast<QAbstractButton *>(w); b && b->isChecked())
            picture.checked.insert(name);
        // Asks about the control relative to the window, so the answer holds even while the window
        // itself is hidden.
        if (w->isVisibleTo(&window))
            picture.shown.insert(name);
        // Measured from the parent, so moving a frame leaves the tops of the controls inside it
        // unchanged.
        picture.tops.insert(name, w->y());
    }
    return picture;
}

std::ostream &operator<<(std::ostream &os, const PanelPicture &picture)
{
    // A set has no fixed order; sorting makes equal pictures print alike.
    QStringList checked(picture.checked.begin(), picture.checked.end());
    checked.sort();
    QStringList shown(picture.shown.begin(), picture.shown.end());
    shown.sort();
    return os << "checked " << checked.join(' ').toStdString() << "; shown " << shown.join(' ').toStdString();
}

int walkAccessible(QWidget &top, const std::function<void(QAccessibleInterface &, QWidget &)> &each)
{
    int nodes = 0;
    QMap<QString, QString> readBy; // name and description -> the widget that reads so
    std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *node) {
        auto *w = qobject_cast<QWidget *>(node->object());
        if (!w)
            return;
        ++nodes;
        const QString name = node->text(QAccessible::Name);
        const std::string who = w->objectName().toStdString();
        EXPECT_FALSE(name.isEmpty()) << who << " has no name";
        EXPECT_FALSE(name.contains('\n')) << who << "'s name is broken over lines";
        // Equal names pass when the descriptions differ: "Ice | a" and "Ice | b" are two readings.
        const QString reading = name + QLatin1String(" | ") + node->text(QAccessible::Description);
        EXPECT_FALSE(readBy.contains(reading))
            << who << " reads as " << readBy.value(reading).toStdString() << " does: " << reading.toStdString();
        // Stored after the check, or every node would clash with itself.
        readBy.insert(reading, w->objectName());
        // The default is an empty function, and calling that would throw.
        if (each)
            each(*node, *w);
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i));
    };
    walk(QAccessible::queryAccessibleInterface(&top));
    return nodes;
}

} // namespace kv::test
