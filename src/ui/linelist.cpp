#include "ui/linelist.h"

#include <QAction>
#include <QClipboard>
#include <QFontInfo>
#include <QGuiApplication>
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

void setLines(QListWidget &list, const QStringList &lines)
{
    list.clear();
    list.addItems(lines);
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
