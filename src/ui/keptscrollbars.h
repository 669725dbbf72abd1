#pragma once

#include <QString>
#include <functional>

class QPainter;
class QStyleOptionSlider;

namespace kv {

// Draws a scroll bar as `draw` draws it, or puts back the pixels it drew
// when the same bar, in the same state, was last drawn over the same
// pixels: a window opened again (the codes of the same day) shows its
// scroll bars without drawing their tall grooves and handles again, each
// of which the raster engine would hand in pieces to other threads and
// wait for. `style` names the style that draws it.
//
// The pixels are kept where they are all that drawing changes: the bar is
// drawn whole, onto a plain image, at one device pixel per pixel, moved by
// whole pixels only. Kept from the second time a state is drawn, so that a
// state drawn once costs nothing more.
void drawScrollBar(const QStyleOptionSlider &option, QPainter &painter, const QString &style,
                   const std::function<void(QPainter &)> &draw);

} // namespace kv
