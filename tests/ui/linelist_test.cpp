// The windows' line lists: laid out at one item size exactly as if every
// line were measured, and copied as they are shown.

#include "ui/linelist.h"
#include "ui/windowsupport.h"
#include "testapplication.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace kv;
using kv::test::ensureApplication;

namespace {

// A day's list: short and long lines, times with every digit.
QStringList dayLines(int records, const QString &longRemark)
{
    QStringList lines{QStringLiteral("PREV  nil")};
    for (int r = 1; r <= records; ++r) {
        const int minute = r * 1439 / records;
        const QString time = QStringLiteral("%1:%2")
                                 .arg(minute / 60, 2, 10, QLatin1Char('0'))
                                 .arg(minute % 60, 2, 10, QLatin1Char('0'));
        lines << time + (r % 7 == 3 ? u' ' + longRemark : QStringLiteral(" moderate rain"));
    }
    return lines;
}

class LineLists : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureApplication(); }

    // Two lists of the same place and font: one measured line by line as Qt
    // does by default, one made by makeLineList.
    void makeLists(const QFont &font)
    {
        for (QAbstractItemView *list :
             {static_cast<QAbstractItemView *>(&plain), static_cast<QAbstractItemView *>(&lines)}) {
            list->setFont(font);
            list->setGeometry(10, 10, 300, 200);
            list->show();
        }
        makeLineList(lines, [this] { return linesOf(lines); });
    }
    void fill(const QStringList &text)
    {
        plain.clear();
        plain.addItems(text);
        setLines(lines, text);
        plain.setCurrentRow(plain.count() - 1);
        QCoreApplication::processEvents();
        lines.setCurrentRow(lines.count() - 1);
        QCoreApplication::processEvents();
    }
    void expectSameLayout()
    {
        ASSERT_EQ(lines.count(), plain.count());
        EXPECT_EQ(lines.horizontalScrollBar()->maximum(), plain.horizontalScrollBar()->maximum());
        EXPECT_EQ(lines.verticalScrollBar()->maximum(), plain.verticalScrollBar()->maximum());
        for (int r : {0, 1, lines.count() / 2, lines.count() - 1}) {
            EXPECT_EQ(lines.visualRect(lines.model()->index(r, 0)), plain.visualItemRect(plain.item(r))) << "row " << r;
        }
    }

    QListWidget plain;
    LineList lines;
};

const QString kLongRemark = QStringLiteral(
    "heavy thunderstorm with heavy rain, snow flakes, snow grains, ice crystals, ice pellets, hail and small hail "
    "showers ; mist, vis.<=5km ; squall");

} // namespace

TEST_F(LineLists, LaysOutEveryLineAsIfEachWereMeasured)
{
    makeLists(QApplication::font());
    fill(dayLines(300, kLongRemark));
    ASSERT_GT(plain.horizontalScrollBar()->maximum(), 0) << "the long lines are wider than the list";
    expectSameLayout();
    // A list filled again takes the width of its new lines.
    fill(dayLines(40, QStringLiteral("mist")));
    expectSameLayout();
    fill({});
    EXPECT_EQ(lines.count(), 0);
    fill({QStringLiteral("PREV  ") + kLongRemark});
    expectSameLayout();
}

// A day loaded again keeps most of its lines: one line rewritten, removed
// or added between unchanged ones, the widest line gone or a new widest one.
// The list shows exactly the new lines, laid out as if each were measured.
TEST_F(LineLists, FilledAgainWithMostLinesKeptShowsTheNewLinesAtTheirSize)
{
    makeLists(QApplication::font());
    QStringList day = dayLines(200, QStringLiteral("mist"));
    day[100] = QStringLiteral("12:00 ") + kLongRemark;
    fill(day);
    ASSERT_GT(plain.horizontalScrollBar()->maximum(), 0);

    const auto expectShown = [this](const QStringList &again) {
        fill(again);
        EXPECT_EQ(linesOf(lines), again);
        expectSameLayout();
    };
    day[100] = QStringLiteral("12:00 mist"); // the widest line gone
    expectShown(day);
    day[100] = QStringLiteral("12:00 ") + kLongRemark; // back, as wide as before
    expectShown(day);
    day.removeAt(150);
    expectShown(day);
    day.insert(120, QStringLiteral("14:30 squall"));
    expectShown(day);
    day.append(QStringLiteral("23:59 ") + kLongRemark + QStringLiteral(", funnel cloud"));
    expectShown(day);
    day.removeLast();
    expectShown(day);
    expectShown(day);
    // Another day altogether.
    expectShown(dayLines(150, kLongRemark));
}

// A reload tells the view only of the rows that changed: it never starts
// the list afresh, so thousands of unchanged lines are left as they are.
TEST_F(LineLists, ReloadedDayIsAnUpdateOfTheChangedRowsOnly)
{
    makeLists(QApplication::font());
    QStringList day = dayLines(200, QStringLiteral("mist"));
    fill(day);
    QAbstractItemModel *model = lines.model();
    QSignalSpy reset(model, &QAbstractItemModel::modelReset);
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);

    day[100] = QStringLiteral("12:00 squall");
    fill(day);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 100);
    EXPECT_EQ(changed[0][1].toModelIndex().row(), 100);
    day.insert(150, QStringLiteral("14:30 squall"));
    fill(day);
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted[0][1].toInt(), 150);
    EXPECT_EQ(inserted[0][2].toInt(), 150);
    day.removeFirst();
    fill(day);
    EXPECT_EQ(removed.size(), 1);
    EXPECT_EQ(reset.size(), 0);
    EXPECT_EQ(linesOf(lines), day);
    expectSameLayout();
}

namespace {

// The ends a day's lines share: each line's end after its time, and the
// first line with the same end.
SharedEnds endsAfterTheTime(const QStringList &day)
{
    SharedEnds ends;
    std::map<QString, int> first;
    for (int r = 0; r < day.size(); ++r) {
        ends.endAt.push_back(6);
        ends.sameEndAs.push_back(first.emplace(day[r].mid(6), r).first->second);
    }
    return ends;
}

} // namespace

// Another day's lines shown without comparing them with the lines before
// look exactly as the same lines set row by row: the same rows, size and
// scroll bars, the last line current, also after the list was scrolled;
// and so do they when the ends they share are told, measured once each.
TEST(LineListShown, AnotherDaysLinesShowAsIfComparedRowByRow)
{
    ensureApplication();
    // Side by side in one window, so that both are drawn as active or not,
    // and neither takes the keyboard focus (a focused list frames its line).
    QWidget window;
    LineList compared(&window);
    LineList shown(&window);
    LineList told(&window);
    compared.setGeometry(0, 0, 300, 200);
    shown.setGeometry(310, 0, 300, 200);
    told.setGeometry(620, 0, 300, 200);
    for (LineList *list : {&compared, &shown, &told})
        list->setFocusPolicy(Qt::NoFocus);
    window.show();
    const auto showBoth = [&](const QStringList &day, const char *what) {
        for (LineList *list : {&compared, &shown, &told})
            list->horizontalScrollBar()->setValue(list->horizontalScrollBar()->maximum());
        compared.setLines(day);
        shown.showLines(PackedLines(day));
        told.showLines(PackedLines(day), endsAfterTheTime(day));
        for (LineList *list : {&compared, &shown, &told})
            list->setCurrentRow(list->count() - 1);
        QCoreApplication::processEvents();
        for (LineList *list : {&shown, &told}) {
            EXPECT_EQ(linesOf(*list), day) << what;
            EXPECT_EQ(list->currentRow(), compared.currentRow()) << what;
            EXPECT_EQ(list->horizontalScrollBar()->maximum(), compared.horizontalScrollBar()->maximum()) << what;
            EXPECT_EQ(list->horizontalScrollBar()->value(), compared.horizontalScrollBar()->value()) << what;
            EXPECT_EQ(list->verticalScrollBar()->value(), compared.verticalScrollBar()->value()) << what;
            EXPECT_EQ(list->grab().toImage(), compared.grab().toImage()) << what;
        }
    };
    showBoth(dayLines(300, kLongRemark), "a long day");
    showBoth(dayLines(40, QStringLiteral("mist")), "a shorter, narrower day");
    showBoth(dayLines(120, kLongRemark), "a longer, wider day");
    showBoth({}, "a day without lines");
    showBoth({QStringLiteral("PREV  nil")}, "the carried-over line alone");
    QStringList mixed = dayLines(60, QStringLiteral("mist"));
    mixed[30] = QStringLiteral("12:00 ") + kLongRemark; // one wide line amid narrow ones
    showBoth(mixed, "a wide line amid narrow ones");
    mixed[45] = QStringLiteral("18:00 ") + QString::fromUtf8("brume l\u00e9g\u00e8re, ") + kLongRemark;
    showBoth(mixed, "a wider line beyond ASCII");
}

// Arial kerns "11": the lines that hold it are a little narrower than the
// same line at other times. The list is never narrower than its widest line.
TEST_F(LineLists, KernedTimesNeverCutTheWidestLine)
{
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(8.25);
    makeLists(arial);
    const QString longLine = QStringLiteral(" ") + kLongRemark;
    fill({QStringLiteral("PREV  nil"), "11:11" + longLine, "11:14" + longLine, "21:11 mist"});
    const int widest = plain.horizontalScrollBar()->maximum();
    ASSERT_GT(widest, 0);
    EXPECT_GE(lines.horizontalScrollBar()->maximum(), widest);
    EXPECT_LE(lines.horizontalScrollBar()->maximum(), widest + 2);
}

TEST_F(LineLists, FixedPitchListIsAsWideAsItsLongestLine)
{
    makeLists(courierNew(8.25));
    QStringList codes{QStringLiteral("UTC    w'w'                   REw'w'")};
    for (int slot = 0; slot < 49; ++slot)
        codes << QStringLiteral("%1:%2")
                         .arg(slot / 2, 2, 10, QLatin1Char('0'))
                         .arg(slot % 2 * 30, 2, 10, QLatin1Char('0')) +
                     (slot == 20 ? QStringLiteral("  +TSRAGSSN BR SQ           RETSRA REBLSN REFC ")
                                 : QString(25, u' '));
    fill(codes);
    ASSERT_GT(plain.horizontalScrollBar()->maximum(), 0);
    expectSameLayout();
}

// The lines look exactly as the standard list draws them, pixel for pixel,
// in each of the windows' typefaces: also after the rows were rewritten,
// removed and added, so that no row shows a line it no longer holds.
TEST_F(LineLists, LooksLikeTheStandardListAfterEveryChangeOfRows)
{
    for (const QFont &font : {QApplication::font(), courierNew(8.25), timesNewRoman(8.25, true)}) {
        makeLists(font);
        const auto expectSameLook = [this, &font](const QStringList &text, const char *after) {
            fill(text);
            for (int row : {0, int(text.size()) / 2, int(text.size()) - 1}) {
                plain.scrollToItem(plain.item(row));
                lines.scrollTo(lines.model()->index(row, 0));
                QCoreApplication::processEvents();
                EXPECT_EQ(lines.viewport()->grab().toImage(), plain.viewport()->grab().toImage())
                    << qPrintable(font.family()) << ", " << after << ", row " << row;
            }
        };
        QStringList day = dayLines(120, kLongRemark);
        expectSameLook(day, "filled");
        for (QString &line : day)
            line.replace(QStringLiteral("rain"), QStringLiteral("snow"));
        expectSameLook(day, "every line rewritten");
        day.remove(10, 30);
        expectSameLook(day, "rows removed");
        day.insert(5, QStringLiteral("01:00 squall"));
        day.insert(50, QStringLiteral("14:00 ") + kLongRemark);
        expectSameLook(day, "rows added");
        expectSameLook({QStringLiteral("PREV  nil")}, "one line left");
    }
}

// A list made again for the same lines (a window opened again) draws them
// from the shapes an earlier list made, exactly as the standard list does;
// the same lines in another typeface are shaped again, in that typeface.
TEST(LineListAgain, DrawsTheSameLinesAsTheStandardListInEachTypeface)
{
    ensureApplication();
    const QStringList day = dayLines(60, kLongRemark);
    for (const QFont &font : {courierNew(8.25), timesNewRoman(8.25, true), courierNew(10), courierNew(8.25)}) {
        // Side by side in one window that takes no keyboard focus, which a
        // list would show on a line.
        QWidget window;
        QListWidget plain(&window);
        plain.setGeometry(0, 0, 300, 200);
        plain.addItems(day);
        window.setFont(font);
        window.show();
        for (int time = 1; time <= 2; ++time) {
            LineList lines(&window);
            lines.setGeometry(310, 0, 300, 200);
            setLines(lines, day);
            for (QAbstractItemView *list :
                 {static_cast<QAbstractItemView *>(&plain), static_cast<QAbstractItemView *>(&lines)})
                list->setFocusPolicy(Qt::NoFocus);
            lines.show();
            QCoreApplication::processEvents();
            EXPECT_EQ(lines.viewport()->grab().toImage(), plain.viewport()->grab().toImage())
                << qPrintable(font.family()) << " " << font.pointSizeF() << ", list made " << time << " times";
        }
    }
}

// A list with the keyboard frames its current line exactly as the standard
// list does, in each of the windows' typefaces, wherever the line stands:
// the frame a line is given is the one the style draws around it.
TEST_F(LineLists, FramesTheFocusedLineAsTheStandardList)
{
    const auto focusedLook = [](QAbstractItemView &list, int row) {
        list.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&list));
        list.setFocus(Qt::TabFocusReason);
        list.setCurrentIndex(list.model()->index(row, 0));
        list.scrollTo(list.currentIndex());
        QCoreApplication::processEvents();
        EXPECT_TRUE(list.hasFocus());
        return list.viewport()->grab().toImage();
    };
    for (const QFont &font : {QApplication::font(), courierNew(8.25), timesNewRoman(8.25, true)}) {
        makeLists(font);
        fill(dayLines(60, kLongRemark));
        for (int row : {60, 59, 3, 0, 3}) {
            const QImage shown = focusedLook(lines, row);
            EXPECT_EQ(shown, focusedLook(plain, row)) << qPrintable(font.family()) << ", row " << row;
        }
    }
}

// Lines given before the font take the font's size.
TEST_F(LineLists, LinesTakeTheSizeOfAFontGivenAfterThem)
{
    makeLists(QApplication::font());
    fill(dayLines(60, kLongRemark));
    for (QAbstractItemView *list : {static_cast<QAbstractItemView *>(&plain), static_cast<QAbstractItemView *>(&lines)})
        list->setFont(courierNew(10));
    QCoreApplication::processEvents();
    ASSERT_GT(plain.horizontalScrollBar()->maximum(), 0);
    expectSameLayout();
}

TEST_F(LineLists, CopiesTheSelectedLineAsShownOrEveryLine)
{
    makeLists(QApplication::font());
    const QStringList text = {QStringLiteral("PREV  nil"), QStringLiteral("06:00 mist"),
                              QStringLiteral("09:00 squall")};
    fill(text);
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("before"));

    ASSERT_EQ(lines.contextMenuPolicy(), Qt::ActionsContextMenu);
    const QList<QAction *> menu = lines.actions();
    ASSERT_EQ(menu.size(), 2);
    EXPECT_EQ(menu[0]->text(), "Copy");
    EXPECT_EQ(menu[0]->shortcut(), QKeySequence(QKeySequence::Copy));
    EXPECT_EQ(menu[1]->text(), "Copy all");

    lines.setCurrentRow(1);
    menu[0]->trigger();
    EXPECT_EQ(clipboard->text(), "06:00 mist");
    menu[1]->trigger();
    EXPECT_EQ(clipboard->text(), "PREV  nil\n06:00 mist\n09:00 squall\n");

    // Ctrl+C in the list that has the keyboard.
    lines.activateWindow();
    lines.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&lines));
    lines.setCurrentRow(2);
    QTest::keyClick(&lines, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), "09:00 squall");

    // Nothing selected: nothing is copied.
    lines.clearSelection();
    clipboard->setText(QStringLiteral("before"));
    menu[0]->trigger();
    EXPECT_EQ(clipboard->text(), "before");
}
