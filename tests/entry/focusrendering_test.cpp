#include "keyboardfixture.h"

#include <QImage>

#include <cstdlib>

using namespace kv;
using namespace kv::test;

namespace {

class FocusRendering : public KeyboardTest {};

// The pixels that plainly differ between two pictures of one control: a
// faint tint does not count.
int differingPixels(const QImage &a, const QImage &b)
{
    constexpr int kPlain = 150; // of the 765 that black and white differ by
    int differing = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y) {
        for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int change = std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                               std::abs(qBlue(p) - qBlue(q));
            differing += change >= kPlain ? 1 : 0;
        }
    }
    return differing;
}

} // namespace

// The control that has the keyboard's focus is framed all round, plainly:
// at every scale the frame changes nine in ten as many pixels as the
// control's outline has, each by a clear step in colour. The platform's own
// focus marks fall short of it.
// (Run once more at QT_SCALE_FACTOR=2, see CMakeLists.txt.)
TEST_F(FocusRendering, TheFocusIsPlainOnEveryKindOfControl)
{
    openActive();
    // The focus is framed once the keyboard is in use.
    key(Qt::Key_Tab);
    for (const char *name : {"Command1", "Option1", "Check11", "HScroll1", "List1"}) {
        SCOPED_TRACE(name);
        QWidget *w = control(name);
        control(QByteArray(name) == "List1" ? "Command2" : "List1")->setFocus(Qt::OtherFocusReason);
        const QImage without = w->grab().toImage();
        w->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(w->hasFocus());
        const QImage with = w->grab().toImage();
        const qreal scale = w->devicePixelRatioF();
        const int outline = int(2 * (w->width() + w->height()) * scale * 9 / 10);
        EXPECT_GE(differingPixels(without, with), outline)
            << differingPixels(without, with) << " pixels change plainly, nine tenths of the outline are " << outline;
    }
}
