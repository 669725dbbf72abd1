#include "keyboardfixture.h"

#include <QImage>

using namespace kv;
using namespace kv::test;

namespace {

class FocusRendering : public KeyboardTest {};

// The pixels that differ between two pictures of one control.
int differingPixels(const QImage &a, const QImage &b)
{
    int differing = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y) {
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    }
    return differing;
}

} // namespace

// The control that has the keyboard's focus is framed all round, plainly:
// at every scale the frame changes at least the control's whole outline.
// (Run once more at QT_SCALE_FACTOR=2, see CMakeLists.txt.)
TEST_F(FocusRendering, TheFocusIsPlainOnEveryKindOfControl)
{
    openActive();
    // The focus is framed once the keyboard is in use.
    key(Qt::Key_Tab);
    for (const char *name : {"Command1", "Option1", "Check11", "HScroll1"}) {
        SCOPED_TRACE(name);
        QWidget *w = control(name);
        control("List1")->setFocus(Qt::OtherFocusReason);
        const QImage without = w->grab().toImage();
        w->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(w->hasFocus());
        const QImage with = w->grab().toImage();
        const qreal scale = w->devicePixelRatioF();
        const int outline = int(2 * (w->width() + w->height()) * scale);
        EXPECT_GE(differingPixels(without, with), outline)
            << differingPixels(without, with) << " pixels change, the outline has " << outline;
    }
}
