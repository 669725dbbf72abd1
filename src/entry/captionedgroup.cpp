#include "entry/captionedgroup.h"

#include "entry/entrywindowstyle.h"

#include <QPaintEvent>
#include <QStyleOptionGroupBox>

namespace kv {

CaptionedGroup::CaptionedGroup(const QString &caption, QWidget *parent) : QGroupBox(caption, parent)
{
}

// The frame line is two pixels wide along the frame's edge and the caption
// stands in its label box; a margin on each keeps the inside clear of them
// and of the caption's glyphs, which may reach a little past their box.
bool CaptionedGroup::insideAlone(const QRegion &region) const
{
    if (!qobject_cast<const EntryWindowStyle *>(style()) || isCheckable())
        return false;
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QRect frame = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, this);
    const QRect label = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
    const QRegion inside = QRegion(frame.adjusted(3, 3, -3, -3)) - QRegion(label.adjusted(-3, -2, 3, 2));
    return (region - inside).isEmpty();
}

void CaptionedGroup::paintEvent(QPaintEvent *event)
{
    if (insideAlone(event->region()))
        return;
    QGroupBox::paintEvent(event);
}

} // namespace kv
