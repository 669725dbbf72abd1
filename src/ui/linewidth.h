#pragma once

#include "lines/packedlines.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>

#include <array>
#include <optional>
#include <vector>

namespace kv {

// How a list's lines changed: from row `from` on, `rewritten` rows got new
// text, and after them `removed` rows went or `added` rows came.
struct LineChange {
    int from = 0;
    int rewritten = 0;
    int removed = 0;
    int added = 0;
};

// Lines that end alike: for each line, where its end begins (in the bytes
// of the packed line) and the first line that ends the same way from there
// (itself for the first). Empty when nothing is known of the lines.
struct SharedEnds {
    std::vector<int> sameEndAs;
    std::vector<int> endAt;
};

// The text of the widest line; `spare` is how much wider than it the list
// must be for lines left unmeasured (0 but for a day of many lines that
// kerning narrows). An empty text for no lines.
struct WidestLine {
    QString text;
    int spare = 0;
};

// Finds the widest of a list's lines with as few lines laid out as can be.
// In a fixed-pitch font the longest line is the widest. Otherwise each
// line's width is bounded by the sum of its characters' advances (kerning
// only ever narrows a line), kept for each row while its text stays, and
// lines are laid out from the widest bound down until no bound is left
// above the widest line laid out. A line is laid out with its digits as 0:
// the digits share one width, and kerning between two of them (as in "11")
// only ever narrows a line, so the lines of a busy day that differ only in
// their times are laid out once.
class LineWidths {
public:
    // Follows a change of the lines, in the font the list now has.
    void follow(const PackedLines &lines, const LineChange &change, const QFont &font);
    // Takes lines that are all new; the ends they share are measured once.
    void takeAll(const PackedLines &lines, const SharedEnds &ends, const QFont &font);

    WidestLine widest(const PackedLines &lines) const;

private:
    bool useFont(const QFont &font);
    // Whole pixels never narrower than a width in 64ths of a pixel.
    static int wholePixels(qint64 sixtyFourths) { return int((sixtyFourths + 63) / 64); }
    int boundOf(QByteArrayView utf8) { return wholePixels(advanceSum(utf8)); }
    qint64 advanceSum(QByteArrayView utf8);
    qint32 advanceOf(char16_t c);
    int laidOutWidth(const QString &shape) const;

    std::optional<QFont> m_font;
    std::optional<QFontMetricsF> m_metrics;
    bool m_fixedPitch = false;
    // The advances of the ASCII characters met so far, in 64ths of a pixel
    // (the unit the font engine gives them in, so sums are exact); -1 for
    // one not measured yet.
    std::array<qint32, 128> m_ascii{};
    std::vector<int> m_bounds; // whole pixels, one per row
    // The widths of the lines laid out so far (digits as 0), in the font
    // kept: another day of the same station shows mostly the same ones.
    mutable QHash<QString, int> m_laidOut;
};

} // namespace kv
