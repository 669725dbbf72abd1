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

void LineWidths::follow(const QStringList &lines, const LineChange &change, const QFont &font)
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
        m_bounds[std::size_t(r)] = boundOf(lines[r]);
    const int after = change.from + change.rewritten;
    m_bounds.erase(m_bounds.begin() + at(after), m_bounds.begin() + at(after + change.removed));
    std::vector<int> added;
    added.reserve(std::size_t(change.added));
    for (int r = after; r < after + change.added; ++r)
        added.push_back(boundOf(lines[r]));
    m_bounds.insert(m_bounds.begin() + at(after), added.begin(), added.end());
}

qint32 LineWidths::advanceOf(char16_t c)
{
    const auto measured = [this, c] { return qint32(std::ceil(m_metrics->horizontalAdvance(QChar(c)) * 64 - 1e-6)); };
    if (c >= m_ascii.size())
        return measured();
    qint32 &advance = m_ascii[c];
    if (advance < 0)
        advance = measured();
    return advance;
}

// A line's width without kerning, in whole pixels: never narrower than the
// line. A busy day has thousands of lines, so the usual case (ASCII
// characters already measured) is summed four at a time in whole 64ths,
// with no dependency from one addition to the next.
int LineWidths::boundOf(const QString &line)
{
    const ushort *c = line.utf16();
    const qsizetype n = line.size();
    qint64 sums[4] = {0, 0, 0, 0};
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
        if ((c[i] | c[i + 1] | c[i + 2] | c[i + 3]) < m_ascii.size()) {
            const qint32 a0 = m_ascii[c[i]], a1 = m_ascii[c[i + 1]], a2 = m_ascii[c[i + 2]], a3 = m_ascii[c[i + 3]];
            if ((a0 | a1 | a2 | a3) >= 0) {
                sums[0] += a0;
                sums[1] += a1;
                sums[2] += a2;
                sums[3] += a3;
                continue;
            }
        }
        for (qsizetype k = i; k < i + 4; ++k)
            sums[0] += advanceOf(char16_t(c[k]));
    }
    for (; i < n; ++i)
        sums[0] += advanceOf(char16_t(c[i]));
    const qint64 sum = sums[0] + sums[1] + sums[2] + sums[3];
    return int((sum + 63) / 64);
}

WidestLine LineWidths::widest(const QStringList &lines) const
{
    if (lines.isEmpty())
        return {};
    if (m_fixedPitch) {
        const auto longest = std::max_element(lines.begin(), lines.end(),
                                              [](const QString &a, const QString &b) { return a.size() < b.size(); });
        return {*longest, 0};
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
        QString shape = withDigitsAsZero(lines[row]);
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
