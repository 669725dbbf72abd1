#include "ui/bandedpainting.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

// The raster engine keeps a fill of fewer rows than this on the painting
// thread (it splits a fill into parts of 64 rows, and one part stays).
constexpr int kRowsKeptOnThread = 96;

} // namespace

void paintInBands(QPainter &painter, const QRect &area, const std::function<void()> &paint)
{
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const int band = std::max(1, int(std::floor((kRowsKeptOnThread - 1) / ratio)) - 1);
    if (area.height() <= band || painter.transform().type() > QTransform::TxTranslate) {
        paint();
        return;
    }
    for (int top = area.top(); top <= area.bottom(); top += band) {
        painter.save();
        painter.setClipRect(QRect(area.left(), top, area.width(), std::min(band, area.bottom() + 1 - top)),
                            Qt::IntersectClip);
        paint();
        painter.restore();
    }
}

} // namespace kv
