#include "ui/linewidth.h"

#include <QFontInfo>

#include <algorithm>
#include <cmath>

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

} // namespace

void LineWidths::follow(const PackedLines &lines, const LineChange &change, const QFont &font)
{
    if (m_font != font) {
        m_font = font;
        m_metrics.emplace(font);
        m_fixedPitch = QFontInfo(font).fixedPitch();
        m_ascii.fill(-1);
        m_bounds.clear();
        return follow(lines, {0, 0, 0, int(lines.size())}, font);
    }
    if (m_fixedPitch)
        return;
    const auto at = [](int row) { return std::ptrdiff_t(row); };
    for (int r = change.from; r < change.from + change.rewritten; ++r)
        m_bounds[std::size_t(r)] = boundOf(lines.utf8At(r));
    const int after = change.from + change.rewritten;
    m_bounds.erase(m_bounds.begin() + at(after), m_bounds.begin() + at(after + change.removed));
    std::vector<int> added;
    added.reserve(std::size_t(change.added));
    for (int r = after; r < after + change.added; ++r)
        added.push_back(boundOf(lines.utf8At(r)));
    m_bounds.insert(m_bounds.begin() + at(after), added.begin(), added.end());
}

qreal LineWidths::advanceOf(QChar c)
{
    if (c.unicode() >= m_ascii.size())
        return m_metrics->horizontalAdvance(c);
    qreal &advance = m_ascii[c.unicode()];
    if (advance < 0)
        advance = m_metrics->horizontalAdvance(c);
    return advance;
}

// A line's width without kerning, in whole pixels: never narrower than the line.
int LineWidths::boundOf(QByteArrayView utf8)
{
    qreal sum = 0;
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte >= 0x80) {
            // A line beyond ASCII is measured character by character.
            sum = 0;
            for (QChar c : QString::fromUtf8(utf8))
                sum += advanceOf(c);
            break;
        }
        // Most characters are ASCII ones already measured: added here, the
        // rest measured first.
        const qreal known = m_ascii[byte];
        sum += known >= 0 ? known : advanceOf(QChar(byte));
    }
    return int(std::ceil(sum - 1e-6));
}

WidestLine LineWidths::widest(const PackedLines &lines) const
{
    if (lines.isEmpty())
        return {};
    if (m_fixedPitch) {
        qsizetype longest = 0;
        qsizetype longestLength = lines.lengthAt(0);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            if (const qsizetype length = lines.lengthAt(i); length > longestLength) {
                longest = i;
                longestLength = length;
            }
        }
        return {lines.at(longest), 0};
    }
    // The rows by their bound, the widest first, taken only as far as needed.
    std::vector<std::pair<int, int>> byBound;
    byBound.reserve(m_bounds.size());
    for (std::size_t r = 0; r < m_bounds.size(); ++r)
        byBound.emplace_back(m_bounds[r], int(r));
    std::make_heap(byBound.begin(), byBound.end());

    WidestLine widest;
    int widestWidth = -1;
    QStringList measured;
    while (!byBound.empty()) {
        std::pop_heap(byBound.begin(), byBound.end());
        const auto [bound, row] = byBound.back();
        byBound.pop_back();
        if (bound <= widestWidth)
            break;
        QString shape = withDigitsAsZero(lines.at(row));
        if (measured.contains(shape))
            continue;
        if (measured.size() == kMostMeasured) {
            widest.spare = bound - widestWidth;
            break;
        }
        const int width = int(std::ceil(m_metrics->horizontalAdvance(shape)));
        measured << shape;
        if (width > widestWidth) {
            widestWidth = width;
            widest.text = std::move(shape);
        }
    }
    return widest;
}

} // namespace kv
