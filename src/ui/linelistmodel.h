#pragma once

#include "lines/packedlines.h"
#include "ui/linewidth.h"

#include <QAbstractListModel>

namespace kv {

// The lines of one of the windows' lists, one row each.
class LineListModel final : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    const PackedLines &lines() const { return m_lines; }

    // Makes the rows these lines. A day loaded again mostly keeps its lines
    // where they stood: the rows at the start and at the end that keep their
    // text stay as they are, and the views hear only of the rows between
    // that were rewritten, removed or added, as the change returned says.
    LineChange replaceLines(PackedLines lines);

    // Makes the rows these lines without comparing them with the rows
    // before: for lines of which few or none stand where they stood (another
    // day's). The views hear that every row was replaced.
    LineChange resetLines(PackedLines lines);

private:
    PackedLines m_lines;
};

} // namespace kv
