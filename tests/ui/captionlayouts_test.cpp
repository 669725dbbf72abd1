// Captions laid out once are drawn pixel for pixel as the standard drawing
// draws them, and every caption that path does not follow is left to it.

#include "ui/captionlayouts.h"
#include "ui/focusframestyle.h"
#include "ui/windowsupport.h"
#include "testapplication.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <memory>

using namespace kv;
using kv::test::ensureApplication;

namespace {

QList<QFont> windowFonts()
{
    QFont italic = QApplication::font();
    italic.setItalic(true);
    return {QApplication::font(), timesNewRoman(8.25), timesNewRoman(8.25, true), courierNew(8.25), italic};
}

struct Caption {
    const char *text;
    QRect rect;
    int flags;
};

// One caption drawn on a fresh picture, either way.
QImage drawn(const QFont &font, const Caption &caption, const CaptionLayouts *laidOnce, bool *taken = nullptr)
{
    QImage picture(120, 40, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QString text = QString::fromUtf8(caption.text);
    if (laidOnce) {
        const bool took = laidOnce->draw(painter, caption.rect, caption.flags, text);
        if (taken)
            *taken = took;
    } else {
        painter.drawText(caption.rect, caption.flags, text);
    }
    return picture;
}

} // namespace

// The window's captions in each of its typefaces, at each alignment the
// controls use, at fractional centres and cut by boxes too small for them,
// the same pixels as drawText; drawn a second time from the kept layout,
// the same again.
TEST(CaptionLayouts, DrawPlainCaptionsAsTheStandardDrawing)
{
    ensureApplication();
    const int vcenter = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
    const Caption captions[] = {
        {"Nil", QRect(3, 2, 60, 13), vcenter},
        {"Vis.<=5km", QRect(1, 1, 90, 14), vcenter},
        {"Dust/sand whirl well developed", QRect(0, 0, 119, 17), vcenter},
        {"SE", QRect(5, 3, 20, 12), vcenter | Qt::AlignAbsolute},
        {"Precipitation", QRect(2, 0, 100, 16), Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic},
        {"Obscuration", QRect(0, 5, 101, 21), Qt::AlignHCenter | Qt::AlignVCenter},
        {"Slight", QRect(4, 4, 50, 20), Qt::AlignLeft | Qt::AlignBottom},
        {"Record", QRect(0, 0, 75, 23), Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextShowMnemonic},
        // Cut by its box, across and down.
        {"Dust/sand whirl well developed", QRect(2, 2, 40, 14), vcenter},
        {"Nil", QRect(0, 3, 60, 5), vcenter},
        {"Obscuration", QRect(3, 0, 30, 9), Qt::AlignHCenter | Qt::AlignVCenter},
    };
    const CaptionLayouts laidOnce;
    for (const QFont &font : windowFonts()) {
        for (const Caption &caption : captions) {
            SCOPED_TRACE(std::string(caption.text) + ", " + font.family().toStdString());
            bool taken = false;
            const QImage standard = drawn(font, caption, nullptr);
            EXPECT_EQ(drawn(font, caption, &laidOnce, &taken), standard);
            EXPECT_TRUE(taken) << "a plain caption that fits is drawn from its layout";
            EXPECT_EQ(drawn(font, caption, &laidOnce), standard) << "drawn again";
        }
    }
}

// Mnemonics, line breaks, tabs, right alignment, wrapping and decorated
// fonts are the standard drawing's.
TEST(CaptionLayouts, LeaveEveryOtherCaptionToTheStandardDrawing)
{
    ensureApplication();
    const int vcenter = Qt::AlignLeft | Qt::AlignVCenter;
    const Caption others[] = {
        {"&Record", QRect(0, 0, 80, 20), vcenter | Qt::TextShowMnemonic},
        {"Observation\nInterrupted", QRect(0, 0, 100, 30), vcenter},
        {"UTC\tw'w'", QRect(0, 0, 100, 20), vcenter | Qt::TextExpandTabs},
        {"Nil", QRect(0, 0, 60, 20), Qt::AlignRight | Qt::AlignVCenter},
        {"heavy rain", QRect(0, 0, 30, 30), vcenter | Qt::TextWordWrap},
        {"\u05e9\u05dc\u05d5\u05dd", QRect(0, 0, 60, 20), vcenter},
    };
    const CaptionLayouts laidOnce;
    QFont underlined = QApplication::font();
    underlined.setUnderline(true);
    for (const Caption &caption : others) {
        SCOPED_TRACE(caption.text);
        bool taken = true;
        const QImage left = drawn(QApplication::font(), caption, &laidOnce, &taken);
        EXPECT_FALSE(taken);
        EXPECT_EQ(left, drawn(QApplication::font(), {"", caption.rect, caption.flags}, nullptr)) << "nothing drawn";
    }
    bool taken = true;
    drawn(underlined, {"Nil", QRect(0, 0, 60, 20), vcenter}, &laidOnce, &taken);
    EXPECT_FALSE(taken) << "an underlined font";
}

// The controls of the windows look the same with the style that keeps
// their captions laid out as with the platform's style alone: checked or
// not, enabled or not, captions that fit and one cut by its box.
TEST(CaptionLayouts, ControlsLookAsWithThePlatformStyle)
{
    ensureApplication();
    FocusFrameStyle kept;
    QProxyStyle platform(QApplication::style()->name());
    const auto look = [](QStyle &style, const QFont &font, bool checked, bool enabled) {
        QWidget window;
        window.setFont(font);
        window.resize(400, 120);
        auto *group = new QGroupBox(QStringLiteral("Precipitation"), &window);
        group->setGeometry(0, 0, 200, 110);
        auto *nil = new QRadioButton(QStringLiteral("Nil"), group);
        nil->setGeometry(7, 14, 43, 13);
        auto *vis = new QCheckBox(QStringLiteral("Vis.<=5km"), group);
        vis->setGeometry(7, 34, 85, 13);
        auto *cut = new QCheckBox(QStringLiteral("Dust/sand whirl well developed"), group);
        cut->setGeometry(7, 54, 60, 13);
        auto *record = new QPushButton(QStringLiteral("Record"), &window);
        record->setGeometry(210, 10, 75, 23);
        auto *interrupted = new QCheckBox(QStringLiteral("Observation\nInterrupted"), &window);
        interrupted->setGeometry(210, 40, 92, 34);
        for (QWidget *w : window.findChildren<QWidget *>()) {
            w->setStyle(&style);
            w->setEnabled(enabled);
            if (auto *button = qobject_cast<QAbstractButton *>(w); button && button->isCheckable())
                button->setChecked(checked);
        }
        return window.grab().toImage();
    };
    for (const QFont &font : windowFonts()) {
        for (const bool checked : {false, true}) {
            for (const bool enabled : {true, false}) {
                EXPECT_EQ(look(kept, font, checked, enabled), look(platform, font, checked, enabled))
                    << font.family().toStdString() << (checked ? ", checked" : "") << (enabled ? "" : ", disabled");
            }
        }
    }
}
