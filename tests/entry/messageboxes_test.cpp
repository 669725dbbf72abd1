// The program's message boxes: titles, buttons, no icon, and the failure
// echoed where a terminal can read it.

#include "entry/messages.h"
#include "entryfixture.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

using namespace kv;

namespace {

using MessageBoxesTest = kv::test::EntryTest;

struct Box {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::Critical;
    QMessageBox::StandardButtons buttons;
};

// Reads the box that `show` opens and answers it with its first button.
Box answered(const std::function<void()> &show)
{
    Box box;
    QObject watch;
    QTimer::singleShot(0, &watch, [&] {
        auto *shown = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!shown) {
            ADD_FAILURE() << "no message box";
            return;
        }
        box = {shown->windowTitle(), shown->text(), shown->icon(), shown->standardButtons()};
        shown->buttons().first()->click();
    });
    show();
    return box;
}

} // namespace

TEST_F(MessageBoxesTest, TitlesButtonsAndTheFailureOnStderr)
{
    MessageBoxes boxes;
    const QString text = QStringLiteral("Declare precipitation type");
    struct Case {
        const char *kind;
        std::function<void()> show;
        const char *title;
        QMessageBox::StandardButtons buttons;
    };
    const Case cases[] = {
        {"request", [&] { boxes.request(text); }, "Kestrovane REQUEST", QMessageBox::Ok},
        {"confirm", [&] { boxes.confirm(text); }, "Kestrovane WARNING!", QMessageBox::Ok | QMessageBox::Cancel},
        {"inform", [&] { boxes.inform(text); }, "Kestrovane INFORMATION", QMessageBox::Ok},
        {"fail", [&] { boxes.fail(text); }, "Kestrovane WARNING!", QMessageBox::Ok},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        testing::internal::CaptureStderr();
        const Box box = answered(c.show);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(box.title, c.title);
        EXPECT_EQ(box.text, text);
        EXPECT_EQ(box.icon, QMessageBox::NoIcon);
        EXPECT_EQ(box.buttons, c.buttons);
        // Only the failure, after which the program ends, is echoed (Qt may
        // add notes of its own).
        if (std::string(c.kind) == "fail") {
            EXPECT_THAT(err, testing::HasSubstr("kestrovane: Declare precipitation type\n"));
        } else {
            EXPECT_THAT(err, testing::Not(testing::HasSubstr("kestrovane:")));
        }
    }
}
