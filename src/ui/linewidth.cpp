#include "ui/linewidth.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace kv {

namespace {

// Lines laid out at most before the rest are taken at their bound.
constexpr int kMostMeasured = 16;

QString withDigitsAsZero(const QString &line)
{
    QString shape = line;
    for (QChar &c : shape) {
        if (c >= u'0' && c <= u'9')
            c = u'0';
    }
    return shape;
}

// The advance of each character in the font, looked up once per character.
class Advances {
public:
    explicit Advances(const QFont &font) : m_metrics(font) { m_ascii.fill(-1); }

    qreal of(QChar c)
    {
        if (c.unicode() >= m_ascii.size())
            return m_metrics.horizontalAdvance(c);
        qreal &advance = m_ascii[c.unicode()];
        if (advance < 0)
            advance = m_metrics.horizontalAdvance(c);
        return advance;
    }

    // A line's width without kerning: never narrower than the line.
    qreal bound(const QString &line)
    {
        qreal sum = 0;
        for (QChar c : line)
            sum += of(c);
        return sum;
    }

    int width(const QString &line) const { return int(std::ceil(m_metrics.horizontalAdvance(line))); }

private:
    QFontMetricsF m_metrics;
    std::array<qreal, 128> m_ascii{};
};

int longestRow(const QStringList &lines)
{
    const auto longest = std::max_element(lines.begin(), lines.end(),
                                          [](const QString &a, const QString &b) { return a.size() < b.size(); });
    return int(longest - lines.begin());
}

} // namespace

WidestLine widestLine(const QStringList &lines, const QFont &font)
{
    if (lines.isEmpty())
        return {};
    if (QFontInfo(font).fixedPitch())
        return {lines[longestRow(lines)], 0};

    Advances advances(font);
    std::vector<std::pair<int, int>> bounds; // whole pixels, row
    bounds.reserve(std::size_t(lines.size()));
    for (int r = 0; r < lines.size(); ++r)
        bounds.emplace_back(int(std::ceil(advances.bound(lines[r]) - 1e-6)), r);
    std::sort(bounds.begin(), bounds.end(), [](const auto &a, const auto &b) { return a.first > b.first; });

    WidestLine widest;
    int widestWidth = -1;
    QStringList measured;
    for (const auto &[bound, row] : bounds) {
        if (bound <= widestWidth)
            break;
        QString shape = withDigitsAsZero(lines[row]);
        if (measured.contains(shape))
            continue;
        if (measured.size() == kMostMeasured) {
            widest.spare = bound - widestWidth;
            break;
        }
        const int width = advances.width(shape);
        measured << shape;
        if (width > widestWidth) {
            widestWidth = width;
            widest.text = std::move(shape);
        }
    }
    return widest;
}

} // namespace kv
