/*
 * Makes the fonts, labels and buttons of the windows, and fits finished widgets to their room: a
 * wrapped text to its label, a window to its screen. Rectangles are applied as given, in pixels,
 * and the parent owns each label and button made.
 */
#include "ui/windowsupport.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace kv {

QFont timesNewRoman(qreal points, bool bold)
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setStyleHint(QFont::Serif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QFont courierNew(qreal points)
{
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(points);
    return font;
}

QLabel *label(QWidget *parent, const char *name, const QString &text, const QFont &font, const QRect &where)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(font);
    l->setGeometry(where);
    return l;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QRect &where)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFont(timesNewRoman(8.25, true));
    b->setGeometry(where);
    // In a dialog, push buttons are auto-default unless told otherwise.
    b->setAutoDefault(false);
    return b;
}

void showWrapped(QLabel &label, const QString &text)
{
    label.setWordWrap(true);
    label.setText(text);
    // Needs the wrapping and text set above, and the label's final size: a text needing 52 pixels
    // in a label 40 high does not fit.
    const bool fits = label.heightForWidth(label.width()) <= label.height();
    label.setToolTip(fits ? QString() : text);
    // Centred in its box the text would lose its first line as well as its last.
    label.setAlignment(Qt::AlignLeft | (fits ? Qt::AlignVCenter : Qt::AlignTop));
}

void centreOnScreen(QWidget &window)
{
    const QScreen *screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    // A window's move() places its frame's corner, not its contents', so the frame's rectangle is
    // the one centred.
    window.move(frame.topLeft());
}

} // namespace kv
