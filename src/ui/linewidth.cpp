#include "ui/linewidth.h"

#include <QFontInfo>

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

// Lines laid out at most before the rest are taken at their bound.
constexpr int kMostMeasured = 16;
// Widths of lines laid out that are kept at most.
constexpr qsizetype kMostRemembered = 4096;

// "09:15 x" and "17:42 x" both become "00:00 x", so widest lays out one shape for the two.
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

bool LineWidths::useFont(const QFont &font)
{
    if (m_font == font)
        return false;
    m_font = font;
    m_metrics.emplace(font);
    m_fixedPitch = QFontInfo(font).fixedPitch();
    m_ascii.fill(-1);
    m_bounds.clear();
    m_laidOut.clear();
    return true;
}

void LineWidths::follow(const PackedLines &lines, const LineChange &change, const QFont &font)
{
    if (useFont(font))
        return follow(lines, {0, 0, 0, int(lines.size())}, font);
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

void LineWidths::takeAll(const PackedLines &lines, const SharedEnds &ends, const QFont &font)
{
    useFont(font);
    m_bounds.clear();
    const auto n = std::size_t(lines.size());
    if (ends.sameEndAs.size() != n || ends.endAt.size() != n)
        return follow(lines, {0, 0, 0, int(n)}, font);
    if (m_fixedPitch)
        return;
    m_bounds.resize(n);
    std::vector<qint64> endSums(n, -1);
    for (std::size_t r = 0; r < n; ++r) {
        const QByteArrayView line = lines.utf8At(qsizetype(r));
        const auto first = std::size_t(ends.sameEndAs[r]);
        const qsizetype endAt = std::clamp<qsizetype>(ends.endAt[r], 0, line.size());
        if (first == r)
            endSums[r] = advanceSum(line.sliced(endAt));
        // A line said to end as one not measured yet is measured whole.
        m_bounds[r] = first <= r && endSums[first] >= 0 ? wholePixels(advanceSum(line.first(endAt)) + endSums[first])
                                                        : boundOf(line);
    }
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

// The advances of a text's characters without kerning, in 64ths of a
// pixel: a line is never narrower. A busy day has thousands of lines, so
// the usual case (ASCII characters already measured) is summed four at a
// time, with no dependency from one addition to the next; a text beyond
// ASCII is summed character by character.
qint64 LineWidths::advanceSum(QByteArrayView utf8)
{
    const auto *c = reinterpret_cast<const unsigned char *>(utf8.data());
    const qsizetype n = utf8.size();
    qint64 sums[4] = {0, 0, 0, 0};
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
        if ((c[i] | c[i + 1] | c[i + 2] | c[i + 3]) >= 0x80)
            break;
        const qint32 a0 = m_ascii[c[i]], a1 = m_ascii[c[i + 1]], a2 = m_ascii[c[i + 2]], a3 = m_ascii[c[i + 3]];
        if ((a0 | a1 | a2 | a3) >= 0) {
            sums[0] += a0;
            sums[1] += a1;
            sums[2] += a2;
            sums[3] += a3;
            continue;
        }
        for (qsizetype k = i; k < i + 4; ++k)
            sums[0] += advanceOf(c[k]);
    }
    for (; i < n && c[i] < 0x80; ++i)
        sums[0] += advanceOf(c[i]);
    if (i < n) {
        for (const QChar ch : QString::fromUtf8(utf8.sliced(i)))
            sums[0] += advanceOf(ch.unicode());
    }
    return sums[0] + sums[1] + sums[2] + sums[3];
}

int LineWidths::laidOutWidth(const QString &shape) const
{
    if (const auto known = m_laidOut.constFind(shape); known != m_laidOut.cend())
        return *known;
    // The table is started again before it could grow with the station's history.
    if (m_laidOut.size() >= kMostRemembered)
        m_laidOut.clear();
    const int width = int(std::ceil(m_metrics->horizontalAdvance(shape)));
    m_laidOut.insert(shape, width);
    return width;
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
        const int width = laidOutWidth(shape);
        measured << shape;
        if (width > widestWidth) {
            widestWidth = width;
            widest.text = std::move(shape);
        }
    }
    return widest;
}

} // namespace kv
