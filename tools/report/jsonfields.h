#pragma once

#include "codes/codestables.h"

#include <QJsonArray>
#include <QString>

namespace kv::report {

// The JSON forms of the lists, built from the same structures as their
// text: a program reads the fields without cutting columns.

// One row of the remarks or the summary: its time text without trailing
// blanks ("PREV" or "hh:mm") and the remark as listed.
struct RemarkRow {
    QString time;
    QString remark;
};
QJsonArray remarkRowsJson(const std::vector<RemarkRow> &rows);

// {"utc", "present": [w'w' groups], "recent": [REw'w' groups]} per slot.
QJsonArray metarSlotsJson(const MetarTable &table);

// {"lst", "utc", "ww", "w1w2", "960ww"} per slot: the listed figures
// without their blanks, a blank figure as the empty string.
QJsonArray synopSlotsJson(const SynopTable &table);

} // namespace kv::report
