// Scroll bars put back from the pixels the same bar gave before: exactly
// what the style draws, in every state, and never the pixels of another
// state or of the bar over something else.

#include "ui/focusframestyle.h"
#include "testapplication.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <gtest/gtest.h>

#include <memory>

using namespace kv;
using kv::test::ensureApplication;

namespace {

// A bar painted as a window paints it: onto an image, through the raster
// engine, placed where it stands in its window.
QImage painted(QWidget &window)
{
    QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    window.render(&image);
    return image;
}

// A window painted in one colour, which its palette does not say.
class Backdrop final : public QWidget {
public:
    QColor colour = Qt::white;

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), colour); }
};

// A window with a list's tall bar and a short one, drawn by `style`.
struct BarWindow {
    explicit BarWindow(QStyle *style)
    {
        window.resize(260, 540);
        tall.setGeometry(230, 10, 16, 494);
        wide.setGeometry(10, 510, 200, 16);
        for (QScrollBar *bar : {&tall, &wide}) {
            bar->setStyle(style);
            bar->setRange(0, 14);
            bar->setPageStep(35);
        }
    }
    void setState(int value, bool enabled)
    {
        for (QScrollBar *bar : {&tall, &wide}) {
            bar->setValue(value);
            bar->setEnabled(enabled);
        }
    }
    Backdrop window;
    QScrollBar tall{Qt::Vertical, &window};
    QScrollBar wide{Qt::Horizontal, &window};
};

struct BarState {
    int value;
    bool enabled;
};

// The base style of FocusFrameStyle drawing a bar in half-transparent
// colours: what lies beneath shows through.
class SeeThroughStyle final : public QProxyStyle {
public:
    SeeThroughStyle() : QProxyStyle(QApplication::style()->name()) {}
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override
    {
        if (control != CC_ScrollBar) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
        painter->fillRect(option->rect, QColor(0, 0, 255, 90));
        const QRect handle = subControlRect(CC_ScrollBar, bar, SC_ScrollBarSlider, widget);
        painter->fillRect(handle, QColor(255, 0, 0, 160));
    }
};

} // namespace

// Painted again and again, in each state and back, the program's bars show
// exactly what the platform's style draws: the first time, when their
// pixels are kept, and when they are put back.
TEST(KeptScrollBars, ShowExactlyWhatTheStyleDrawsInEveryStateAndBack)
{
    ensureApplication();
    FocusFrameStyle program;
    const std::unique_ptr<QStyle> platform(QStyleFactory::create(QApplication::style()->name()));
    BarWindow kept(&program);
    BarWindow drawn(platform.get());
    const BarState states[] = {{0, true}, {7, true}, {14, true}, {7, false}, {0, true}, {14, true}};
    for (const BarState &state : states) {
        kept.setState(state.value, state.enabled);
        drawn.setState(state.value, state.enabled);
        const QImage expected = painted(drawn.window);
        for (int time = 1; time <= 3; ++time)
            EXPECT_EQ(painted(kept.window), expected)
                << "value " << state.value << (state.enabled ? "" : ", disabled") << ", painted " << time << " times";
    }
}

// A bar the style draws half transparent shows what its window has
// beneath it now, not what it had when the bar's pixels were kept.
TEST(KeptScrollBars, BarThatShowsWhatLiesBeneathIsDrawnEachTime)
{
    ensureApplication();
    FocusFrameStyle program;
    program.setBaseStyle(new SeeThroughStyle);
    SeeThroughStyle seeThrough;
    BarWindow kept(&program);
    BarWindow drawn(&seeThrough);
    for (const QColor &beneath : {QColor(Qt::white), QColor(Qt::darkGreen), QColor(Qt::yellow), QColor(Qt::white)}) {
        kept.window.colour = beneath;
        drawn.window.colour = beneath;
        const QImage expected = painted(drawn.window);
        for (int time = 1; time <= 3; ++time)
            EXPECT_EQ(painted(kept.window), expected) << qPrintable(beneath.name()) << ", painted " << time << " times";
    }
}
