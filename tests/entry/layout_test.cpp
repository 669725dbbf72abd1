#include "entryfixture.h"

#include "entry/datetexts.h"
#include "units/twips.h"
#include "support/records.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QAbstractItemView>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>

#include <algorithm>
#include <cmath>

using namespace kv;
using namespace kv::test;

namespace {

class Layout : public EntryTest {};

// Counts the names prefix1 to prefix<last> that belong to a child of the wanted type; a right name
// on another kind of widget is not counted. `kind` only carries the type and is never
// dereferenced, so callers pass a null pointer. With "Frame" and 12, the numbers tried are 1 to
// 12, and the missing Frame7 leaves 11.
int countNamed(QWidget *window, const char *prefix, int last, auto *kind)
{
    using T = std::remove_pointer_t<decltype(kind)>;
    int found = 0;
    for (int n = 1; n <= last; ++n) {
        if (window->findChild<T *>(QString::fromLatin1(prefix) + QString::number(n)))
            ++found;
    }
    return found;
}

} // namespace

TEST_F(Layout, EveryControlIsThereByItsName)
{
    open();
    EXPECT_EQ(window->objectName(), "Form1");
    EXPECT_EQ(countNamed(window.get(), "Frame", 12, static_cast<QGroupBox *>(nullptr)), 11);     // no Frame7
    EXPECT_EQ(countNamed(window.get(), "Option", 40, static_cast<QRadioButton *>(nullptr)), 39); // no Option38
    EXPECT_EQ(countNamed(window.get(), "Check", 51, static_cast<QCheckBox *>(nullptr)), 51);
    EXPECT_EQ(countNamed(window.get(), "Command", 12, static_cast<QPushButton *>(nullptr)), 12);
    EXPECT_EQ(countNamed(window.get(), "Label", 3, static_cast<QLabel *>(nullptr)), 3);
    EXPECT_TRUE(window->findChild<QAbstractItemView *>("List1"));
    EXPECT_TRUE(window->findChild<QTimer *>("Timer1"));
    auto *bar = window->findChild<QScrollBar *>("HScroll1");
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->orientation(), Qt::Horizontal);
    EXPECT_EQ(bar->pageStep(), 60);
    EXPECT_EQ(bar->singleStep(), 1);
    EXPECT_EQ(window->findChild<QTimer *>("Timer1")->interval(), 1000);
}

TEST_F(Layout, PlacesCaptionsAndContainers)
{
    open();
    struct Case {
        const char *name;
        const char *caption;
        const char *parent;
        // Position and size in twips, relative to the parent named beside it, as geometry() is.
        QRect twips;
    };
    const Case cases[] = {
        {"Frame1", "Precipitation/Lightning/Thunder", "Form1", {105, 0, 4215, 3885}},
        {"Frame6", "Obscuration", "Form1", {4410, 0, 3480, 3900}},
        {"Frame9", "Other phenomena", "Form1", {7980, 0, 1800, 3060}},
        {"Frame4", "", "Frame1", {105, 735, 2325, 3060}},
        {"Option6", "Over 5 up to 8km", "Frame3", {105, 630, 2010, 190}},
        {"Check50", "Snow crystals", "Frame4", {315, 1680, 1380, 195}},
        {"Check22", "OH", "Frame2", {630, 735, 540, 195}},
        {"Check13", "Heavy", "Frame5", {210, 1155, 960, 195}},
        {"Option26", "Vis.increasing", "Frame12", {105, 210, 1485, 195}},
        {"Option33", "Severe/Heavy", "Frame8", {105, 630, 1380, 195}},
        {"Check37", "NW", "Frame10", {315, 420, 750, 195}},
        {"Check26", "Ice", "Frame6", {2835, 2940, 540, 195}},
        {"Option35", "Dust/sand wirl", "Frame9", {105, 420, 1485, 195}},
        {"Check42", "S", "Frame11", {630, 1260, 435, 195}},
        {"Command12", "Summary", "Form1", {7140, 3990, 1695, 435}},
        {"Command2", "Quit", "Form1", {8925, 4515, 855, 435}},
        {"HScroll1", "", "Form1", {210, 4620, 3060, 330}},
        {"List1", "", "Form1", {105, 5565, 9675, 2790}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget *w = control(c.name);
        // Ends the whole test at the first missing control, because the lines below dereference
        // it.
        ASSERT_TRUE(w);
        EXPECT_EQ(w->parentWidget()->objectName(), c.parent);
        EXPECT_EQ(w->geometry(), twipsRect(c.twips.x(), c.twips.y(), c.twips.width(), c.twips.height()));
        // Radio buttons, check boxes and push buttons all pass here as QAbstractButton. A scroll
        // bar or a list matches neither cast, so the empty captions of HScroll1 and List1 are not
        // compared with anything.
        if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            EXPECT_EQ(b->text(), c.caption);
        }
        if (auto *g = qobject_cast<QGroupBox *>(w)) {
            EXPECT_EQ(g->title(), c.caption);
        }
    }
    // Laid out on the two lines of its tall box.
    EXPECT_EQ(button("Check11")->text().replace('\n', ' '), "Observation Interrupted");
}

TEST_F(Layout, WindowFontsAndColours)
{
    open();
    // Fifteen twips make one pixel: 9885 / 15 = 659 and 8460 / 15 = 564.
    EXPECT_EQ(window->size(), QSize(659, 564)); // 9885 x 8460 twips
    // Equal limits mean that the user cannot resize the window.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);

    const QFont command = control("Command1")->font();
    EXPECT_EQ(command.family(), "Times New Roman");
    EXPECT_TRUE(command.bold());
    EXPECT_DOUBLE_EQ(command.pointSizeF(), 8.25);
    // font() gives the family that was asked for, QFontInfo the one the system matched to it. This
    // line therefore depends on the fonts installed where the test runs.
    EXPECT_EQ(QFontInfo(command).family(), "Liberation Serif"); // the installed metric twin
    EXPECT_EQ(control("Frame6")->font().family(), "Arial");
    EXPECT_TRUE(control("Frame6")->font().bold());
    EXPECT_DOUBLE_EQ(control("Check36")->font().pointSizeF(), 6);
    EXPECT_DOUBLE_EQ(control("Check22")->font().pointSizeF(), 6);
    EXPECT_FALSE(control("Option16")->font().bold()); // only the group's caption is bold

    auto *label1 = window->findChild<QLabel *>("Label1");
    EXPECT_EQ(label1->palette().color(QPalette::Window), QColor(255, 255, 192));
    EXPECT_TRUE(label1->font().bold());
    auto *label3 = window->findChild<QLabel *>("Label3");
    EXPECT_EQ(label3->font().family(), "Times New Roman");
    EXPECT_DOUBLE_EQ(label3->font().pointSizeF(), 14.25);
    EXPECT_EQ(label3->alignment(), Qt::AlignCenter);
}

// Every option of a container is one exclusive group, and no other.
TEST_F(Layout, OptionGroupsFollowTheirContainers)
{
    open();
    // Four clicks in different groups must not undo one another. Option8 is not clicked here and
    // must still be on afterwards; then Option9 has to clear it while Option3, Option14 and
    // Option40 stay on.
    clicks({"Option3", "Option14", "Option20", "Option37"});
    EXPECT_TRUE(checked("Option3"));
    EXPECT_FALSE(checked("Option1"));
    EXPECT_TRUE(checked("Option8")) << "Frame4's choice lives beside Frame1's";
    click("Option9");
    EXPECT_FALSE(checked("Option8"));
    EXPECT_TRUE(checked("Option3"));
    EXPECT_TRUE(checked("Option14"));
    EXPECT_TRUE(checked("Option40"));
    click("Option26");
    EXPECT_FALSE(checked("Option40"));
    EXPECT_TRUE(checked("Option20"));
    EXPECT_TRUE(checked("Option37"));
    EXPECT_FALSE(checked("Option34"));
}

// How the panel's captions and frames come out on the screen. These run
// once more at QT_SCALE_FACTOR=2 (see CMakeLists.txt).
class Rendering : public EntryTest {
protected:
    void SetUp() override
    {
        open();
        // The scale asked for is the scale drawn at.
        EXPECT_DOUBLE_EQ(window->devicePixelRatioF(), qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble());
    }
};

// Every option's and check box's caption fits beside its indicator inside
// the box, as wide as the style draws them: indicator, spacing, text.
TEST_F(Rendering, EveryCaptionFitsItsBox)
{
    // The small direction boxes are measured in the font they are drawn in.
    EXPECT_EQ(QFontInfo(control("Check15")->font()).family(), "Liberation Sans");
    // Counted so that a search that finds no boxes fails at the end instead of passing with
    // nothing checked.
    int measured = 0;
    for (QAbstractButton *box : window->findChildren<QAbstractButton *>()) {
        const bool check = qobject_cast<QCheckBox *>(box) != nullptr;
        if (!check && !qobject_cast<QRadioButton *>(box))
            continue;
        SCOPED_TRACE(box->objectName().toStdString() + " \"" + box->text().toStdString() + "\"");
        QStyleOptionButton option;
        // Copies the widget's state, font and size into the option, since a style may let its
        // metrics depend on them.
        option.initFrom(box);
        option.text = box->text();
        const QStyle *style = box->style();
        const int indicator = style->pixelMetric(check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth,
                                                 &option, box);
        const int spacing = style->pixelMetric(
            check ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing, &option, box);
        const QFontMetricsF metrics(box->font());
        qreal text = 0;
        // A caption may be broken over lines, so the widest line counts. The advance and the right
        // edge of the ink are both taken, because a slanted or wide glyph can reach past its
        // advance.
        for (const QString &line : box->text().split(QLatin1Char('\n')))
            text = std::max({text, metrics.horizontalAdvance(line), metrics.boundingRect(line).right()});
        // The text is rounded up to whole pixels. For instance, an indicator of 13, a spacing of 6
        // and a text of 40.2 need 13 + 6 + 41 = 60.
        EXPECT_LE(indicator + spacing + std::ceil(text), box->width())
            << "indicator " << indicator << " spacing " << spacing << " text " << text;
        ++measured;
    }
    // The option and check box totals of EveryControlIsThereByItsName; adding a control means
    // changing both tests.
    EXPECT_EQ(measured, 39 + 51);
}

// The frame line of a captioned group runs above its first row of options,
// not through the "Nil" row. The line is found on the painted group box, in
// a column right of the caption.
TEST_F(Rendering, GroupFrameLinesClearTheirFirstRow)
{
    // The first entry spells out std::pair so that the list's type can be deduced; the bare braces
    // after it convert to that type.
    for (const auto &[group, firstRow] :
         {std::pair{"Frame1", "Option1"}, {"Frame6", "Option15"}, {"Frame9", "Option34"}}) {
        SCOPED_TRACE(group);
        QWidget *box = control(group);
        const qreal scale = box->devicePixelRatioF();
        // The image is sized in device pixels, while its pixel ratio lets render() go on painting
        // in logical ones. A box 120 wide gives 240 columns at scale 2.
        QImage image(box->size() * scale, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        // Without the DrawChildren flag the options are not painted, so their text and indicators
        // cannot be mistaken for the frame line.
        box->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);

        // Eight logical pixels in from the right edge: for a box 120 wide, column 112 at scale 1
        // and 224 at scale 2.
        const int column = int((box->width() - 8) * scale);
        const QRgb background = image.pixel(column, 0);
        int lineY = -1;
        for (int y = 0; y < image.height() && lineY < 0; ++y) {
            const QRgb pixel = image.pixel(column, y);
            // The line is the first row whose grey differs from the top row's by more than 8 of
            // 255; smaller differences pass as background.
            if (std::abs(qGray(pixel) - qGray(background)) > 8)
                lineY = y;
        }
        ASSERT_GE(lineY, 0) << "no frame line";
        // Back to logical pixels, the unit of geometry(): row 13 at scale 2 is 6.5. The option's
        // top is relative to its parent, so the two compare only while the option sits directly in
        // this box.
        EXPECT_LT(lineY / scale, control(firstRow)->geometry().top())
            << "the line at " << lineY / scale << " runs through the first row";
    }
}

TEST_F(Layout, CaptionShowsTheClock)
{
    // Set before open(), so that the window starts on this date.
    clock.set(utc(QDate(2026, 3, 7), 14, 5, 9));
    open();
    EXPECT_EQ(window->windowTitle(), "Kestrovane       Saturday, 7/3/2026  14:05:09");
    clock.set(utc(QDate(2026, 3, 8), 0, 0, 1));
    // Called directly, so the test need not wait a second for the timer. Day and month show
    // without leading zeros, the time with them.
    window->clockTick();
    EXPECT_EQ(window->windowTitle(), "Kestrovane       Sunday, 8/3/2026  00:00:01");
    // Midnight passed: the selected date stays where it was.
    EXPECT_EQ(shownDate(), QDate(2026, 3, 7));
    EXPECT_EQ(label("Label3"), "7/3/2026");
}

TEST_F(Layout, AboutShowsTheVersion)
{
    open();
    press("Command5");
    const QStringList about = shownTexts("inform");
    ASSERT_EQ(about.size(), 1);
    const QStringList lines = about[0].split('\n');
    // Ends the test on a wrong line count, before lines[0] is read.
    ASSERT_EQ(lines.size(), 3);
    // The two literals are joined at compile time, so KESTROVANE_VERSION has to be a quoted
    // string.
    EXPECT_EQ(lines[0], "Kestrovane version " KESTROVANE_VERSION);
}

TEST_F(Layout, CommandsOfTheOtherWindowsAreRequested)
{
    open();
    QStringList called;
    QObject::connect(window.get(), &EntryWindow::codesRequested, [&] { called << "codes"; });
    QObject::connect(window.get(), &EntryWindow::summaryRequested, [&] { called << "summary"; });
    QObject::connect(window.get(), &EntryWindow::printRequested, [&] { called << "print"; });
    QObject::connect(window.get(), &EntryWindow::quitRequested, [&] { called << "quit"; });
    press("Command7");
    press("Command12");
    press("Command10");
    press("Command2");
    // Compared in order, so each press must raise its own signal exactly once. A command that
    // raised a second signal, or another's, would change the list.
    EXPECT_EQ(called, QStringList({"codes", "summary", "print", "quit"}));
    EXPECT_TRUE(messages.shown.empty()) << "quit asks nothing";
}

// Options chosen inside each captioned group, which show, move and hide
// the controls under them, and repaints of a group's frame line, caption
// and inside, come out on the screen exactly as the window drawn afresh: a
// group left unpainted inside keeps no stale pixel, and one repainted on
// its line or caption draws them again. (At one scale only: the screen is
// read back at its own resolution.)
TEST_F(EntryTest, GroupsShowEveryChangeInsideThem)
{
    open();
    for (const char *option :
         {"Option2", "Option3", "Option1", "Option24", "Option22", "Option15", "Option35", "Option36", "Option34"}) {
        click(option);
        EXPECT_EQ(onScreen(), drawnAfresh()) << "after " << option;
    }
    for (const char *group : {"Frame1", "Frame6", "Frame9"}) {
        QWidget *box = control(group);
        const int w = box->width(), h = box->height();
        for (const QRect &part : {QRect(0, 0, 4, h), QRect(w - 4, 0, 4, h), QRect(0, h - 4, w, 4), QRect(0, 0, w, 16),
                                  QRect(8, 20, w - 16, h - 28), box->rect()}) {
            box->update(part);
            EXPECT_EQ(onScreen(), drawnAfresh()) << group << " repainted at " << part.x() << "," << part.y() << " "
                                                 << part.width() << "x" << part.height();
        }
    }
}
