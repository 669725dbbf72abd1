#pragma once

#include "ui/programicon.h"

#include <QFont>
#include <QRect>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace kv {

// What the windows are built from: their typefaces, their labels and
// command buttons placed in twips, and where a window opens.

// Times New Roman, or the serif face that stands in for it.
QFont timesNewRoman(qreal points, bool bold = false);

// Courier New, or another fixed-pitch face: the code lists line their groups
// up in columns, so every character must have the same width.
QFont courierNew(qreal points);

QLabel *label(QWidget *parent, const char *name, const QString &text, const QFont &font, const QRect &where);

// A command button in Times New Roman 8.25 point bold. It is never a default
// button: Return pressed elsewhere in its window does not press it.
QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QRect &where);

// Shows a text in a label that breaks it between words. A text that needs
// more lines than the label has room for shows its first lines, and the
// whole of it in the label's tooltip.
void showWrapped(QLabel &label, const QString &text);

// Places a window, frame included, in the middle of its screen's free area:
// every window of the station opens centred, not over the one that opened it.
void centreOnScreen(QWidget &window);

} // namespace kv
