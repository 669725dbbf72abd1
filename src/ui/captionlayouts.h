#pragma once

#include <QFont>
#include <QHash>
#include <QString>
#include <QTextLayout>

#include <memory>

class QPainter;
class QRect;

namespace kv {

// The captions of a window's controls laid out once: a check box, an option
// or a group box draws its one-line caption again on every repaint, and the
// standard drawing shapes and lays out the text each time. Here each
// caption is laid out the first time it is drawn, exactly as the standard
// drawing lays it out, and drawn again from that layout line by line as the
// standard drawing draws it, so that the pixels are the same.
class CaptionLayouts {
public:
    // Draws `text` in `rect` with the painter's pen and font as
    // QPainter::drawText(rect, flags, text) would, and returns true; returns
    // false, drawing nothing, where the caption is not a plain single line
    // (mnemonics, line breaks, tabs, wrapping, right or right-to-left
    // alignment, decorated fonts): the standard drawing takes those.
    bool draw(QPainter &painter, const QRect &rect, int flags, const QString &text) const;

private:
    struct Laid {
        QTextLayout layout;
        qreal width = 0;
        qreal height = 0;
        qreal advance = 0;
    };
    const Laid &laidOut(const QString &text, const QFont &font, Qt::LayoutDirection direction, int dpi) const;

    // Captions are few and fixed; a window that drew ever new texts
    // starts its store afresh past this many.
    static constexpr qsizetype kMostKept = 512;
    mutable QHash<QString, std::shared_ptr<Laid>> m_laid;
};

} // namespace kv
