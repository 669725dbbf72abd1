#pragma once

#include "codes/codestables.h"
#include "viewtable.h"

#include <QJsonArray>
#include <QString>

namespace kv::report {

// The JSON forms of the lists, built from the same structures as their
// text: a program reads the fields without cutting columns.

// One row of the remarks or the summary: its time text without trailing
// blanks ("PREV" or "hh:mm"), the remark as listed, and the full UTC
// date-time at which that state began ("utc").
struct RemarkRow {
    QString time;
    QString remark;
    QString utc;
};
QJsonArray remarkRowsJson(const std::vector<RemarkRow> &rows);
// The same rows as a table of the date: date, time, remark.
ViewTable remarkRowsTable(const QDate &date, const std::vector<RemarkRow> &rows);

// {"utc", "utc_datetime", "present": [w'w' groups], "recent": [REw'w'
// groups]} per slot of the date; "utc" is the listed time, "utc_datetime"
// the full date-time of the slot.
QJsonArray metarSlotsJson(const MetarTable &table, const QDate &date);

// {"lst", "utc", "utc_datetime", "ww", "w1w2", "960ww"} per slot: the
// listed figures without their blanks, a blank figure as the empty string.
QJsonArray synopSlotsJson(const SynopTable &table, const QDate &date);

} // namespace kv::report
