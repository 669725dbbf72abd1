#include "ui/linelist.h"

#include <QAction>
#include <QClipboard>
#include <QFontInfo>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QSignalBlocker>

#include <algorithm>
#include <unordered_set>

namespace kv {

namespace {

// A line's shape: its text with every digit read as 0.
QChar shapeOf(QChar c)
{
    return c >= u'0' && c <= u'9' ? QChar(u'0') : c;
}

// Hashes the length and a few characters spread over the line: most lines
// of a busy day repeat a shape already seen, and SameShape reads them whole
// anyway.
struct ShapeHash {
    std::size_t operator()(QStringView line) const
    {
        const qsizetype size = line.size();
        std::size_t hash = std::size_t(size);
        constexpr qsizetype kSamples = 16;
        for (qsizetype k = 0; k < std::min(size, kSamples); ++k)
            hash = hash * 31 + shapeOf(line[k * size / std::min(size, kSamples)]).unicode();
        return hash;
    }
};

struct SameShape {
    bool operator()(QStringView a, QStringView b) const
    {
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(), [](QChar x, QChar y) { return shapeOf(x) == shapeOf(y); });
    }
};

QString shapeText(QStringView line)
{
    QString shape = line.toString();
    for (QChar &c : shape)
        c = shapeOf(c);
    return shape;
}

// The width of the widest line as the list measures a line. In a fixed-pitch
// font that is the longest line. Otherwise every shape is measured once,
// with its digits as 0: the digits share one width, and kerning between two
// of them (as in "11") only ever narrows a line. Each shape is measured in
// the first item, its own text put back afterwards; the list hears nothing
// of it.
int widestLine(QListWidget &list, const QStringList &lines)
{
    const QModelIndex first = list.model()->index(0, 0);
    if (QFontInfo(list.font()).fixedPitch()) {
        const auto longest = std::max_element(lines.begin(), lines.end(),
                                              [](const QString &a, const QString &b) { return a.size() < b.size(); });
        return list.sizeHintForIndex(list.model()->index(int(longest - lines.begin()), 0)).width();
    }
    std::unordered_set<QStringView, ShapeHash, SameShape> shapes;
    const QSignalBlocker quiet(list.model());
    QListWidgetItem &probe = *list.item(0);
    int widest = 0;
    for (const QString &line : lines) {
        if (!shapes.insert(QStringView(line)).second)
            continue;
        probe.setText(shapeText(line));
        widest = std::max(widest, list.sizeHintForIndex(first).width());
    }
    probe.setText(lines.first());
    return widest;
}

void copySelectedLine(const QListWidget &list)
{
    const QList<QListWidgetItem *> selected = list.selectedItems();
    if (!selected.isEmpty())
        QGuiApplication::clipboard()->setText(selected.first()->text());
}

} // namespace

void makeLineList(QListWidget &list, std::function<QStringList()> allLines)
{
    list.setUniformItemSizes(true);

    auto *copy = new QAction(QStringLiteral("Copy"), &list);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetShortcut);
    QObject::connect(copy, &QAction::triggered, &list, [&list] { copySelectedLine(list); });

    auto *copyAll = new QAction(QStringLiteral("Copy all"), &list);
    QObject::connect(copyAll, &QAction::triggered, &list,
                     [allLines = std::move(allLines)] { QGuiApplication::clipboard()->setText(copiedText(allLines())); });

    list.addAction(copy);
    list.addAction(copyAll);
    list.setContextMenuPolicy(Qt::ActionsContextMenu);
}

namespace {

// The lines a list shows again after a reload of the same day mostly stand
// where they stood: the items at the start and at the end that keep their
// text stay, and only those between are rewritten, removed or added, instead
// of thousands of items being deleted and made again. Returns false, having
// changed nothing, when too much changed for that to pay.
bool replaceChangedLines(QListWidget &list, const QStringList &lines)
{
    const int oldCount = list.count();
    const int newCount = int(lines.size());
    const int common = std::min(oldCount, newCount);
    int kept = 0; // at the start
    while (kept < common && list.item(kept)->text() == lines[kept])
        ++kept;
    int keptAtEnd = 0;
    while (keptAtEnd < common - kept &&
           list.item(oldCount - 1 - keptAtEnd)->text() == lines[newCount - 1 - keptAtEnd])
        ++keptAtEnd;
    // Items go one by one, so the lines between must be few.
    const int oldBetween = oldCount - kept - keptAtEnd;
    const int newBetween = newCount - kept - keptAtEnd;
    if (4 * std::max(oldBetween, newBetween) > std::max(oldCount, newCount))
        return false;

    // As clear() would, the highlight goes first: the caller's next current
    // line is then a change, and the list scrolls to it as to a new one.
    list.selectionModel()->clear();
    // The old ends carry the size that setLines gave them; they are measured
    // afresh like every other line, and get the new size again afterwards.
    {
        const QSignalBlocker quiet(list.model());
        for (QListWidgetItem *end : {list.item(0), list.item(oldCount - 1)})
            end->setData(Qt::SizeHintRole, QVariant());
    }
    const int rewritten = std::min(oldBetween, newBetween);
    for (int r = kept; r < kept + rewritten; ++r)
        list.item(r)->setText(lines[r]);
    for (int r = kept + oldBetween - 1; r >= kept + rewritten; --r)
        delete list.takeItem(r);
    if (newBetween > rewritten)
        list.insertItems(kept + rewritten, lines.mid(kept + rewritten, newBetween - rewritten));
    return true;
}

} // namespace

void setLines(QListWidget &list, const QStringList &lines)
{
    const bool inPlace = list.count() > 0 && !lines.isEmpty() && replaceChangedLines(list, lines);
    if (!inPlace) {
        list.clear();
        list.addItems(lines);
    }
    if (lines.isEmpty())
        return;
    // Measured before the size below is given to the first item.
    const int height = list.sizeHintForIndex(list.model()->index(0, 0)).height();
    const QSize size(widestLine(list, lines), height);
    // With uniform item sizes the list takes one item's size for all (Qt
    // samples the last); both ends carry it.
    list.item(0)->setSizeHint(size);
    list.item(list.count() - 1)->setSizeHint(size);
}

QStringList linesOf(const QListWidget &list)
{
    QStringList lines;
    lines.reserve(list.count());
    for (int r = 0; r < list.count(); ++r)
        lines << list.item(r)->text();
    return lines;
}

QString copiedText(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + u'\n';
    return text;
}

} // namespace kv
