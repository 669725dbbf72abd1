#include "ui/keptscrollbars.h"

#include "ui/applicationwide.h"

#include <QCache>
#include <QHashFunctions>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleOptionSlider>

#include <cmath>

namespace kv {

namespace {

// Everything a bar's look can follow from, but for what lies beneath it:
// the style, the bar's state and place, and what the painter would start
// drawing it with.
struct BarKey {
    QString style;
    QRect rect;
    QRect onDevice;
    int state = 0;
    int direction = 0;
    qint64 palette = 0;
    int subControls = 0;
    int activeSubControls = 0;
    int orientation = 0;
    int minimum = 0;
    int maximum = 0;
    int sliderPosition = 0;
    int sliderValue = 0;
    int singleStep = 0;
    int pageStep = 0;
    bool upsideDown = false;
    int format = 0;
    int renderHints = 0;
    QPen pen;
    QBrush brush;
    QPointF brushOrigin;
    QFont font;
    int layoutDirection = 0;
    bool operator==(const BarKey &other) const = default;
};

size_t qHash(const BarKey &key, size_t seed = 0) noexcept
{
    return qHashMulti(seed, key.style, key.rect.x(), key.rect.y(), key.rect.width(), key.rect.height(),
                      key.onDevice.x(), key.onDevice.y(), key.state, key.palette, key.activeSubControls, key.minimum,
                      key.maximum, key.sliderPosition, key.pageStep);
}

// The pixels beneath a bar and what drawing it over them gave; none yet
// for a state drawn once.
struct KeptBar {
    QImage beneath;
    QImage drawn;
};

// The pixels of about fifty tall bars at most, each counted by its bytes; a
// state drawn once, by about what its key holds.
constexpr qsizetype kKeptBytes = 4 * 1024 * 1024;
constexpr qsizetype kKeyBytes = 256;

QCache<BarKey, KeptBar> &kept()
{
    return applicationWide<QCache<BarKey, KeptBar>>([] { return new QCache<BarKey, KeptBar>(kKeptBytes); });
}

// The image the painter paints the bar on, where all that drawing it can
// change is the bar's rectangle there (`onDevice`): a plain image at one
// device pixel per pixel, the painter moved by whole pixels only, and the
// painting held to exactly that rectangle.
const QImage *plainTarget(const QPainter &painter, const QRect &rect, QRect &onDevice)
{
    const QPaintEngine *engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice() ||
        engine->paintDevice()->devType() != QInternal::Image || painter.hasClipping())
        return nullptr;
    const auto *image = static_cast<const QImage *>(engine->paintDevice());
    if (image->devicePixelRatio() != 1.0 || painter.device()->devicePixelRatio() != 1.0)
        return nullptr;
    const QTransform &transform = painter.deviceTransform();
    if (transform.type() > QTransform::TxTranslate || transform.dx() != std::floor(transform.dx()) ||
        transform.dy() != std::floor(transform.dy()))
        return nullptr;
    onDevice = rect.translated(int(transform.dx()), int(transform.dy()));
    if (!image->rect().contains(onDevice) || engine->systemClip() != QRegion(onDevice))
        return nullptr;
    return image;
}

BarKey keyOf(const QStyleOptionSlider &option, const QPainter &painter, const QString &style, const QImage &target,
             const QRect &onDevice)
{
    BarKey key;
    key.style = style;
    key.rect = option.rect;
    key.onDevice = onDevice;
    key.state = int(option.state);
    key.direction = int(option.direction);
    key.palette = option.palette.cacheKey();
    key.subControls = int(option.subControls);
    key.activeSubControls = int(option.activeSubControls);
    key.orientation = int(option.orientation);
    key.minimum = option.minimum;
    key.maximum = option.maximum;
    key.sliderPosition = option.sliderPosition;
    key.sliderValue = option.sliderValue;
    key.singleStep = option.singleStep;
    key.pageStep = option.pageStep;
    key.upsideDown = option.upsideDown;
    key.format = int(target.format());
    key.renderHints = int(painter.renderHints());
    key.pen = painter.pen();
    key.brush = painter.brush();
    key.brushOrigin = painter.brushOrigin();
    key.font = painter.font();
    key.layoutDirection = int(painter.layoutDirection());
    return key;
}

} // namespace

void drawScrollBar(const QStyleOptionSlider &option, QPainter &painter, const QString &style,
                   const std::function<void(QPainter &)> &draw)
{
    QRect onDevice;
    const QImage *target = option.rect.isEmpty() ? nullptr : plainTarget(painter, option.rect, onDevice);
    if (!target) {
        draw(painter);
        return;
    }
    const BarKey key = keyOf(option, painter, style, *target, onDevice);
    QCache<BarKey, KeptBar> &bars = kept();
    KeptBar *bar = bars.object(key);
    if (!bar) {
        bars.insert(key, new KeptBar, kKeyBytes);
        draw(painter);
        return;
    }
    QImage beneath = target->copy(onDevice);
    if (!bar->drawn.isNull() && beneath == bar->beneath) {
        // Put back exactly what drawing over these pixels gave.
        painter.save();
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(option.rect.topLeft(), bar->drawn);
        painter.restore();
        return;
    }
    draw(painter);
    auto *drawn = new KeptBar{std::move(beneath), target->copy(onDevice)};
    bars.insert(key, drawn, kKeyBytes + drawn->beneath.sizeInBytes() + drawn->drawn.sizeInBytes());
}

} // namespace kv
