#include "ui/captionlayouts.h"

#include <QPaintDevice>
#include <QPainter>
#include <QRect>
#include <QTextLine>
#include <QTextOption>

namespace kv {

namespace {

// The flags the plain single-line path follows; any other sends the
// caption to the standard drawing.
constexpr int kFollowedFlags = Qt::AlignLeft | Qt::AlignHCenter | Qt::AlignTop | Qt::AlignVCenter | Qt::AlignBottom |
                               Qt::AlignAbsolute | Qt::TextShowMnemonic | Qt::TextHideMnemonic | Qt::TextSingleLine |
                               Qt::TextDontClip;

bool isPlainLine(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() <= 0x9f) || c == u'&' || c == u'\n' ||
            c == u'\r' || c == u'\t' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator ||
            c == QChar::Nbsp || c.category() == QChar::Other_Format ||
            c.unicode() >= 0x0590) // from Hebrew on: scripts written right to left or shaped in context
            return false;
    }
    return !text.isEmpty();
}

bool isDecorated(const QFont &font)
{
    return font.underline() || font.overline() || font.strikeOut();
}

} // namespace

const CaptionLayouts::Laid &CaptionLayouts::laidOut(const QString &text, const QFont &font,
                                                    Qt::LayoutDirection direction, int dpi) const
{
    const QString key = text + QChar(0) + font.key() + QChar(0) + QString::number(dpi) +
                        (direction == Qt::RightToLeft ? u'r' : u'l');
    if (const auto found = m_laid.constFind(key); found != m_laid.constEnd())
        return **found;
    if (m_laid.size() >= kMostKept)
        m_laid.clear();
    auto laid = std::make_shared<Laid>();
    // The layout the standard drawing makes of a single line: the line as
    // wide as it runs, placed at the top, as high as its ascent and descent.
    laid->layout.setText(text);
    laid->layout.setFont(font);
    QTextOption option;
    option.setTextDirection(direction);
    option.setWrapMode(QTextOption::ManualWrap);
    laid->layout.setTextOption(option);
    laid->layout.setCacheEnabled(true);
    laid->layout.beginLayout();
    QTextLine line = laid->layout.createLine();
    line.setLineWidth(0x01000000);
    line.setPosition(QPointF(0, 0));
    laid->layout.endLayout();
    laid->height = line.ascent() + line.descent();
    laid->width = line.naturalTextWidth();
    laid->advance = line.horizontalAdvance();
    return *m_laid.insert(key, std::move(laid)).value();
}

bool CaptionLayouts::draw(QPainter &painter, const QRect &rect, int flags, const QString &text) const
{
    if ((flags & ~kFollowedFlags) ||
        (flags & Qt::AlignHorizontal_Mask & ~(Qt::AlignLeft | Qt::AlignHCenter | Qt::AlignAbsolute)) ||
        painter.layoutDirection() == Qt::RightToLeft || !isPlainLine(text))
        return false;
    const QFont font = painter.font();
    if (isDecorated(font) || !painter.device())
        return false;
    const Laid &laid = laidOut(text, font, painter.layoutDirection(), painter.device()->logicalDpiY());
    if (laid.layout.lineCount() != 1)
        return false;
    const QRectF r(rect);
    qreal yoff = 0;
    qreal xoff = 0;
    if (flags & Qt::AlignBottom)
        yoff = r.height() - laid.height;
    else if (flags & Qt::AlignVCenter)
        yoff = (r.height() - laid.height) / 2;
    if (flags & Qt::AlignHCenter)
        xoff = (r.width() - laid.width) / 2;
    // A caption that does not fit is clipped to its rectangle, as the
    // standard drawing clips it.
    const QRectF bounds(r.x() + xoff, r.y() + yoff, laid.width, laid.height);
    const bool clipped = !(flags & Qt::TextDontClip) && !r.contains(bounds);
    if (clipped) {
        painter.save();
        painter.setClipRect(r, Qt::IntersectClip);
    }
    const qreal lineOffset = (flags & Qt::AlignHCenter) ? (r.width() - laid.advance) / 2 : 0;
    laid.layout.lineAt(0).draw(&painter, QPointF(r.x() + lineOffset, r.y() + yoff));
    if (clipped)
        painter.restore();
    return true;
}

} // namespace kv
