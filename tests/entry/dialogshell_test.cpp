// The keyboard in the codes and summary windows: their shared shell.

#include "windowfixture.h"

#include "keyboardfixture.h"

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
        int readable; // the window, its labels, lists and commands
    };
    static constexpr Window kWindows[] = {{"Command7", "Form2", 8}, {"Command12", "Form3", 6}};

    // Opens a window, activates it and runs `inside`; whatever `inside`
    // leaves open is closed by "Close".
    void inWindow(const Window &w, std::function<void(QDialog &)> inside)
    {
        bool ran = false;
        whenModalOpens([&](QDialog &dialog) {
            ran = true;
            EXPECT_EQ(dialog.objectName(), w.name);
            dialog.activateWindow();
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog; }));
            inside(dialog);
        });
        press(w.command);
        EXPECT_TRUE(ran);
    }
    static void keyTo(QDialog &dialog, const QKeySequence &key)
    {
        QTest::keySequence(dialog.focusWidget() ? dialog.focusWidget() : &dialog, key);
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
        inWindow(w, [&](QDialog &dialog) {
            auto *close = dialog.findChild<QPushButton *>("Command2");
            EXPECT_EQ(QApplication::focusWidget(), close);
            EXPECT_EQ(dialog.focusWidget(), close);
            EXPECT_TRUE(dialog.testAttribute(Qt::WA_KeyboardFocusChange)) << "the focus frame shows before a key";
            EXPECT_FALSE(dialog.windowIcon().isNull());
            EXPECT_TRUE(close->toolTip().contains("Ctrl+W")) << close->toolTip().toStdString();
            EXPECT_TRUE(dialog.findChild<QPushButton *>("Command1")->toolTip().contains("Ctrl+P"));
            EXPECT_EQ(walkAccessible(dialog), w.readable);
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
        [](QDialog &dialog) { keyTo(dialog, QKeySequence(Qt::CTRL | Qt::Key_W)); },
        [](QDialog &dialog) { QTest::keyClick(dialog.focusWidget(), Qt::Key_Return); },
        [](QDialog &dialog) { QTest::keyClick(dialog.focusWidget(), Qt::Key_Enter, Qt::KeypadModifier); },
        [](QDialog &dialog) { QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape); },
    };
    std::size_t expectedPrints = 0;
    for (const Window &w : kWindows) {
        for (const auto &closeIt : closers) {
            SCOPED_TRACE(w.name);
            bool closedByKey = false;
            inWindow(w, [&](QDialog &dialog) {
                keyTo(dialog, QKeySequence(Qt::CTRL | Qt::Key_P));
                dialog.findChild<QPushButton *>("Command1")->setFocus(Qt::TabFocusReason);
                QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
                dialog.findChild<QPushButton *>("Command2")->setFocus(Qt::TabFocusReason);
                closeIt(dialog);
                closedByKey = !dialog.isVisible();
            });
            expectedPrints += 2;
            EXPECT_EQ(printed.size(), expectedPrints);
            EXPECT_TRUE(closedByKey);
        }
    }
    EXPECT_TRUE(failures().isEmpty());
}
