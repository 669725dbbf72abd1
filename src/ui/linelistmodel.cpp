/*
 * Holds the lines as flat rows and swaps in a new set, either by the smallest run of changed rows
 * or by a full reset. Both ways return a LineChange with the same row numbers the views were told,
 * so that a caller can update its own per-row data without comparing again.
 */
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
        return m_lines.at(index.row());
    return {};
}

LineChange LineListModel::replaceLines(PackedLines lines)
{
    const int oldCount = int(m_lines.size());
    const int newCount = int(lines.size());
    const int common = std::min(oldCount, newCount);
    int kept = 0; // at the start
    while (kept < common && m_lines.sameLine(kept, lines, kept))
        ++kept;
    int keptAtEnd = 0;
    // Stopping at common - kept keeps a row from counting at both ends: from "A A" to "A", the one
    // common row is already kept at the start.
    while (keptAtEnd < common - kept && m_lines.sameLine(oldCount - 1 - keptAtEnd, lines, newCount - 1 - keptAtEnd))
        ++keptAtEnd;
    const int oldBetween = oldCount - kept - keptAtEnd;
    const int newBetween = newCount - kept - keptAtEnd;

    const int rewritten = std::min(oldBetween, newBetween);
    const int from = kept + rewritten;
    if (rewritten > 0) {
        // The rows rewritten take their new text while the rows after them
        // still stand as they were, for the removal or insertion that follows.
        if (oldBetween != newBetween) {
            // From A B C D E to A X E, one row is kept at each end, one is rewritten and from is
            // 2. This holds A X C D E, still five rows, until rows 2 and 3 are removed.
            PackedLines between;
            between.reserve(oldCount);
            between.appendLines(lines, 0, from);
            between.appendLines(m_lines, from, oldCount - from);
            m_lines = std::move(between);
        } else {
            m_lines = std::move(lines);
        }
        Q_EMIT dataChanged(index(kept), index(kept + rewritten - 1), {Qt::DisplayRole, Qt::EditRole});
    }
    if (oldBetween > rewritten) {
        beginRemoveRows({}, from, kept + oldBetween - 1);
        m_lines = std::move(lines);
        endRemoveRows();
    } else if (newBetween > rewritten) {
        beginInsertRows({}, from, kept + newBetween - 1);
        m_lines = std::move(lines);
        endInsertRows();
    }
    // At most one of the last two counts is above zero.
    return {kept, rewritten, oldBetween - rewritten, newBetween - rewritten};
}

LineChange LineListModel::resetLines(PackedLines lines)
{
    const int oldCount = int(m_lines.size());
    beginResetModel();
    m_lines = std::move(lines);
    endResetModel();
    return {0, 0, oldCount, int(m_lines.size())};
}

} // namespace kv
