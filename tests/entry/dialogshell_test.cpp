// The keyboard in the codes and summary windows: their shared shell.

#include "windowfixture.h"

#include "support/records.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace kv;
using namespace kv::test;

namespace {

class DialogKeys : public WindowTest {
protected:
    struct Window {
        const char *command; // the entry window's command that opens it
        const char *name;
    };
    static constexpr Window kWindows[] = {{"Command7", "Form2"}, {"Command12", "Form3"}};

    // Opens a window, activates it and runs `inside`; whatever `inside`
    // leaves open is closed by "Close".
    void inWindow(const Window &w, std::function<void(QDialog &)> inside)
    {
        bool ran = false;
        whenModalOpens([&](QDialog &window) {
            ran = true;
            EXPECT_EQ(window.objectName(), w.name);
            window.activateWindow();
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }));
            inside(window);
        });
        press(w.command);
        EXPECT_TRUE(ran);
    }
    static void keyTo(QDialog &window, const QKeySequence &key)
    {
        QTest::keySequence(window.focusWidget() ? window.focusWidget() : &window, key);
    }
};

} // namespace

// Each window opens with a plainly framed focus on "Close", shows the
// program's icon, and names its commands with their keys.
TEST_F(DialogKeys, OpenOnCloseWithTheIconAndTheKeysNamed)
{
    openWired();
    for (const Window &w : kWindows) {
        SCOPED_TRACE(w.name);
        inWindow(w, [&](QDialog &window) {
            auto *close = window.findChild<QPushButton *>("Command2");
            EXPECT_EQ(QApplication::focusWidget(), close);
            EXPECT_EQ(window.focusWidget(), close);
            EXPECT_TRUE(window.testAttribute(Qt::WA_KeyboardFocusChange)) << "the focus frame shows before a key";
            EXPECT_FALSE(window.windowIcon().isNull());
            EXPECT_TRUE(close->toolTip().contains("Ctrl+W")) << close->toolTip().toStdString();
            EXPECT_TRUE(window.findChild<QPushButton *>("Command1")->toolTip().contains("Ctrl+P"));
            for (auto *list : window.findChildren<QListWidget *>())
                EXPECT_FALSE(QAccessible::queryAccessibleInterface(list)->text(QAccessible::Name).isEmpty());
        });
    }
}

// "Print" runs on its key and on Return; "Close" on its key, on Return and
// Enter, and Escape closes as well.
TEST_F(DialogKeys, PrintAndCloseRunFromTheKeyboard)
{
    put(kDay, {samples::kRain});
    openWired();
    const std::vector<std::function<void(QDialog &)>> closers = {
        [](QDialog &window) { keyTo(window, QKeySequence(Qt::CTRL | Qt::Key_W)); },
        [](QDialog &window) { QTest::keyClick(window.focusWidget(), Qt::Key_Return); },
        [](QDialog &window) { QTest::keyClick(window.focusWidget(), Qt::Key_Enter, Qt::KeypadModifier); },
        [](QDialog &window) { QTest::keyClick(window.focusWidget(), Qt::Key_Escape); },
    };
    std::size_t expectedPrints = 0;
    for (const Window &w : kWindows) {
        for (const auto &closeIt : closers) {
            SCOPED_TRACE(w.name);
            bool closedByKey = false;
            inWindow(w, [&](QDialog &window) {
                keyTo(window, QKeySequence(Qt::CTRL | Qt::Key_P));
                window.findChild<QPushButton *>("Command1")->setFocus(Qt::TabFocusReason);
                QTest::keyClick(window.focusWidget(), Qt::Key_Return);
                window.findChild<QPushButton *>("Command2")->setFocus(Qt::TabFocusReason);
                closeIt(window);
                closedByKey = !window.isVisible();
            });
            expectedPrints += 2;
            EXPECT_EQ(printed.size(), expectedPrints);
            EXPECT_TRUE(closedByKey);
        }
    }
    EXPECT_TRUE(failures().isEmpty());
}
