#include "ui/linelist.h"

#include <QAction>
#include <QClipboard>
#include <QFontInfo>
#include <QGuiApplication>
#include <QListWidget>

#include <algorithm>
#include <unordered_set>

namespace kv {

namespace {

// A line's shape: its text with every digit read as 0.
QChar shapeOf(QChar c)
{
    return c >= u'0' && c <= u'9' ? QChar(u'0') : c;
}

struct ShapeHash {
    std::size_t operator()(QStringView line) const
    {
        std::size_t hash = std::size_t(line.size());
        for (QChar c : line)
            hash = hash * 31 + shapeOf(c).unicode();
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

// The rows whose widths are measured: in a fixed-pitch font the longest
// line, otherwise the first line of every shape.
std::vector<int> rowsToMeasure(const QListWidget &list, const QStringList &lines)
{
    if (QFontInfo(list.font()).fixedPitch()) {
        const auto longest = std::max_element(lines.begin(), lines.end(),
                                              [](const QString &a, const QString &b) { return a.size() < b.size(); });
        return {int(longest - lines.begin())};
    }
    std::vector<int> rows;
    std::unordered_set<QStringView, ShapeHash, SameShape> shapes;
    for (int r = 0; r < lines.size(); ++r) {
        if (shapes.insert(QStringView(lines[r])).second)
            rows.push_back(r);
    }
    return rows;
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
    const QAbstractItemModel &model = *list.model();
    int widest = 0;
    for (int r : rowsToMeasure(list, lines))
        widest = std::max(widest, list.sizeHintForIndex(model.index(r, 0)).width());
    const int height = list.sizeHintForIndex(model.index(0, 0)).height();
    // With uniform item sizes the list takes its first item's size for all.
    list.item(0)->setSizeHint(QSize(widest, height));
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
