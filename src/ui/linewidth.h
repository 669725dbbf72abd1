#pragma once

#include <QStringList>

class QFont;

namespace kv {

// The text of the widest of these lines in a font, found with as few
// lines laid out as can be. In a fixed-pitch font the longest line is the
// widest. Otherwise each line's width is bounded by the sum of its
// characters' advances (kerning only ever narrows a line), and lines are
// laid out from the widest bound down until no bound is left above the
// widest line laid out. A line is laid out with its digits as 0: the digits
// share one width, and kerning between two of them (as in "11") only ever
// narrows a line, so the lines of a busy day that differ only in their times
// are laid out once. `spare` is how much wider than that text the list must
// be for lines left unmeasured (0 but for a day of many lines that kerning
// narrows). An empty text for no lines.
struct WidestLine {
    QString text;
    int spare = 0;
};
WidestLine widestLine(const QStringList &lines, const QFont &font);

} // namespace kv
