// Label1, the processed remark: a long remark breaks between words within
// the box, and one longer than the box's two lines shows whole in the
// label's tooltip.

#include "entryfixture.h"

#include "remarks/remark.h"
#include "support/records.h"

#include <QFontMetrics>
#include <QLabel>

using namespace kv;
using namespace kv::test;

namespace {

// Heavy thunderstorm with heavy mixed showers, fog and a duststorm, and a
// dust/sand whirl: 174 characters, two lines of the box.
const CodeRow kLongRemark = rec({3, 10, 43, 44, 45, 46, 48, 49, 41, 14, 53, 20, 28, 40, 35, 27, 47}, "06:00");
// Every position of the record set: 457 characters, more than the box holds.
CodeRow everythingAt(const char *hhmm)
{
    CodeRow row = rec({}, hhmm);
    for (int p = 1; p <= 90; ++p)
        row[p] = 1;
    return row;
}
const CodeRow kLongerRemark = everythingAt("07:00");
const CodeRow kMist = rec({1, 12, 16, 34}, "08:00");

class RemarkLabel : public EntryTest {
protected:
    QLabel &remarkLabel() const { return *window->findChild<QLabel *>(QStringLiteral("Label1")); }
    // Where the label's text goes, broken into lines as the label breaks it.
    QRect textRect() const
    {
        const QLabel &l = remarkLabel();
        const int flags = int(l.alignment()) | (l.wordWrap() ? int(Qt::TextWordWrap) : 0);
        return QFontMetrics(l.font()).boundingRect(l.contentsRect(), flags, l.text());
    }
};

} // namespace

TEST_F(RemarkLabel, LongRemarkWrapsWithinTheBoxAndALongerOneShowsWholeInTheTooltip)
{
    put(kToday, {kLongRemark, kLongerRemark, kMist});
    open();
    const QRect box = remarkLabel().contentsRect();

    selectLine(1);
    ASSERT_EQ(remarkLabel().text(), remarkOf(kLongRemark));
    ASSERT_GT(QFontMetrics(remarkLabel().font()).horizontalAdvance(remarkOf(kLongRemark)), box.width())
        << "the remark is longer than one line of the box";
    EXPECT_TRUE(box.contains(textRect())) << "the whole remark shows in the box";
    EXPECT_TRUE(remarkLabel().toolTip().isEmpty());

    selectLine(2);
    EXPECT_GT(textRect().height(), box.height()) << "the remark needs more than the box's two lines";
    EXPECT_LE(textRect().width(), box.width()) << "it still breaks within the box";
    EXPECT_EQ(textRect().top(), box.top()) << "its first line shows whole";
    EXPECT_EQ(remarkLabel().toolTip(), remarkOf(kLongerRemark));

    // A short remark: one line, no tooltip, as before.
    selectLine(3);
    EXPECT_EQ(remarkLabel().text(), "mist");
    EXPECT_TRUE(remarkLabel().toolTip().isEmpty());
    EXPECT_TRUE(box.contains(textRect()));
}
