#include "ui/shapedlines.h"

#include "ui/applicationwide.h"

#include <QCache>
#include <QFontMetricsF>
#include <QHashFunctions>

namespace kv {

namespace {

struct LineKey {
    QString text;
    QFont font;
    bool operator==(const LineKey &other) const { return text == other.text && font == other.font; }
};

size_t qHash(const LineKey &key, size_t seed = 0) noexcept
{
    return qHashMulti(seed, key.text, key.font);
}

// Enough for every line the windows show at once (the two code lists in
// full, the day list's page, the summary's), while what they hold stays
// small: a line's glyphs and their places.
constexpr qsizetype kKeptLines = 512;

QCache<LineKey, ShapedLine> &kept()
{
    return applicationWide<QCache<LineKey, ShapedLine>>([] { return new QCache<LineKey, ShapedLine>(kKeptLines); });
}

} // namespace

ShapedLine shapedLine(const QString &text, const QFont &font)
{
    LineKey key{text, font};
    if (const ShapedLine *line = kept().object(key))
        return *line;
    auto line = std::make_unique<ShapedLine>();
    line->text.setText(text);
    line->text.setTextFormat(Qt::PlainText);
    line->text.prepare(QTransform(), font);
    line->font = font;
    const QFontMetricsF metrics(font);
    line->height = metrics.ascent() + metrics.descent();
    ShapedLine shaped = *line;
    kept().insert(std::move(key), line.release());
    return shaped;
}

} // namespace kv
