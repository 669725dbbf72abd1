#include "ui/linelist.h"

#include "ui/linedelegate.h"
#include "ui/linelistmodel.h"

#include <QAction>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QItemSelectionModel>

namespace kv {

LineList::LineList(QWidget *parent)
    : QListView(parent), m_model(new LineListModel(this)), m_delegate(new LineDelegate(this))
{
    setModel(m_model);
    setItemDelegate(m_delegate);
    m_delegate->follow(*m_model);
    setUniformItemSizes(true);
}

void LineList::setLines(PackedLines lines)
{
    selectionModel()->clear();
    const LineChange change = m_model->replaceLines(std::move(lines));
    m_widths.follow(m_model->lines(), change, font());
    takeLineSize();
}

void LineList::showLines(PackedLines lines, const SharedEnds &ends)
{
    selectionModel()->clear();
    m_model->resetLines(std::move(lines));
    m_widths.takeAll(m_model->lines(), ends, font());
    takeLineSize();
}

void LineList::takeLineSize()
{
    const QSize size = lineSize();
    if (size != m_delegate->lineSize()) {
        m_delegate->setLineSize(size);
        // The view keeps the one size it took until it lays the rows out again.
        scheduleDelayedItemsLayout();
    }
}

void LineList::changeEvent(QEvent *event)
{
    QListView::changeEvent(event);
    // Lines in another font take another size.
    if (event->type() == QEvent::FontChange) {
        m_widths.follow(lines(), {}, font());
        takeLineSize();
    }
}

const PackedLines &LineList::lines() const
{
    return m_model->lines();
}

int LineList::count() const
{
    return m_model->rowCount();
}

int LineList::currentRow() const
{
    return currentIndex().row();
}

void LineList::setCurrentRow(int row)
{
    setCurrentIndex(m_model->index(row));
}

void LineList::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QListView::currentChanged(current, previous);
    Q_EMIT currentRowChanged(current.row());
}

// The height of a line of text and the width of the widest line, each as a
// standard item would be measured: of all the lines only the widest is laid
// out as an item.
QSize LineList::lineSize() const
{
    if (lines().isEmpty())
        return {};
    const WidestLine widest = m_widths.widest(lines());
    // Another day of a station is mostly as wide as the one before.
    if (widest.text != m_measured.text || font() != m_measured.font || style() != m_measured.style) {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        m_measured = {widest.text, font(), style(), LineDelegate::measuredSize(option, widest.text)};
    }
    return {m_measured.size.width() + widest.spare, m_measured.size.height()};
}

namespace {

void copySelectedLine(const LineList &list)
{
    const QModelIndexList selected = list.selectionModel()->selectedIndexes();
    if (!selected.isEmpty())
        QGuiApplication::clipboard()->setText(selected.first().data().toString());
}

} // namespace

void makeLineList(LineList &list, std::function<QStringList()> allLines)
{
    auto *copy = new QAction(QStringLiteral("Copy"), &list);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetShortcut);
    QObject::connect(copy, &QAction::triggered, &list, [&list] { copySelectedLine(list); });

    auto *copyAll = new QAction(QStringLiteral("Copy all"), &list);
    QObject::connect(copyAll, &QAction::triggered, &list, [allLines = std::move(allLines)] {
        QGuiApplication::clipboard()->setText(copiedText(allLines()));
    });

    list.addAction(copy);
    list.addAction(copyAll);
    list.setContextMenuPolicy(Qt::ActionsContextMenu);
}

QString copiedText(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + u'\n';
    return text;
}

} // namespace kv
