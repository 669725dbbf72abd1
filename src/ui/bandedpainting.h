#pragma once

#include <QRect>

#include <functional>

class QPainter;

namespace kv {

// Paints a tall control in horizontal bands, each short enough for the
// raster engine to fill on this thread. It hands every fill of a hundred
// rows or more to its thread pool and waits for it, and for a control the
// size of a scroll bar or a group box frame that hand-off costs more than
// the drawing. Each band is the same drawing clipped to its rows, so not a
// pixel changes.
void paintInBands(QPainter &painter, const QRect &area, const std::function<void()> &paint);

} // namespace kv
