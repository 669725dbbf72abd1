#include "ui/linelistmodel.h"

#include <algorithm>

namespace kv {

int LineListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
}

QVariant LineListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_lines.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_lines[index.row()];
    return {};
}

LineChange LineListModel::replaceLines(const QStringList &lines)
{
    const int oldCount = int(m_lines.size());
    const int newCount = int(lines.size());
    const int common = std::min(oldCount, newCount);
    // Lines handed back as they were shown share their text: only the
    // others are compared character by character.
    const auto same = [](const QString &a, const QString &b) {
        return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
    };
    int kept = 0; // at the start
    while (kept < common && same(m_lines[kept], lines[kept]))
        ++kept;
    int keptAtEnd = 0;
    while (keptAtEnd < common - kept && same(m_lines[oldCount - 1 - keptAtEnd], lines[newCount - 1 - keptAtEnd]))
        ++keptAtEnd;
    const int oldBetween = oldCount - kept - keptAtEnd;
    const int newBetween = newCount - kept - keptAtEnd;

    const int rewritten = std::min(oldBetween, newBetween);
    if (rewritten > 0) {
        std::copy(lines.begin() + kept, lines.begin() + kept + rewritten, m_lines.begin() + kept);
        Q_EMIT dataChanged(index(kept), index(kept + rewritten - 1), {Qt::DisplayRole, Qt::EditRole});
    }
    const int from = kept + rewritten;
    if (oldBetween > rewritten) {
        beginRemoveRows({}, from, kept + oldBetween - 1);
        m_lines.remove(from, oldBetween - rewritten);
        endRemoveRows();
    } else if (newBetween > rewritten) {
        beginInsertRows({}, from, kept + newBetween - 1);
        const QStringList added = lines.mid(from, newBetween - rewritten);
        m_lines = m_lines.mid(0, from) + added + m_lines.mid(from);
        endInsertRows();
    }
    return {kept, rewritten, oldBetween - rewritten, newBetween - rewritten};
}

LineChange LineListModel::resetLines(QStringList lines)
{
    const int oldCount = int(m_lines.size());
    beginResetModel();
    m_lines = std::move(lines);
    endResetModel();
    return {0, 0, oldCount, int(m_lines.size())};
}

} // namespace kv
