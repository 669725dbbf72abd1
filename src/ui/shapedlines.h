#pragma once

#include <QFont>
#include <QStaticText>
#include <QString>

namespace kv {

// A line of text laid out in one font, with the height of its line: drawn
// again, it only draws glyphs.
struct ShapedLine {
    QStaticText text;
    QFont font;
    qreal height = 0;
};

// This text as one line in this font. The lines shaped lately in any of the
// windows' lists are kept by text and font, so that a list made again for
// the same lines (the codes of the same day, opened again) draws them
// without laying them out again. The line shares its layout with the kept
// one, at the cost of a reference.
ShapedLine shapedLine(const QString &text, const QFont &font);

} // namespace kv
