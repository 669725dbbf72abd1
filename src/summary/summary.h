#pragma once

#include "store/daylog.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

namespace kv {

class DayStore;

// One summary line as its parts: the time text ("PREV" for the opening
// line, else the LST "hh:mm"), the remark, and when the record began in
// UTC (for the opening line, the start of the local day).
struct SummaryRow {
    QString time;
    QString remark;
    QDateTime utc;
};

// The weather summary of the local day that belongs to a UTC date, and the
// state the entry window is left in by building it.
struct Summary {
    // "PREV  " and the state in force at 00:00 LST, then one "hh:mm remark"
    // line (LST) per record of the local day.
    QStringList lines;
    std::vector<SummaryRow> rows; // the same lines, one row each
    // The selected date as its second load left it: the entry window takes
    // it over, so the date it shows is unchanged.
    LoadedDay day;
};

// Builds the summary lines of a date the way the summary window does: it
// loads the day before (for the opening line and the records from 22:00 UTC
// on) and then the date again, with every effect of those two loads (missing
// day files created, repeated records collapsed and saved).
// Throws LogError when a load fails.
Summary buildSummary(const DayStore &store, const QDate &date);

// The summary file of a date: its day file's path with "txt" for "dat".
QString summaryFilePath(const DayStore &store, const QDate &date);

// The bytes of a summary file: every line in double quotes, CR LF after each.
QByteArray formatSummaryFile(const QStringList &lines);

// Replaces the date's summary file with these lines, atomically.
// Throws LogError when the file cannot be written.
void writeSummaryFile(const DayStore &store, const QDate &date, const QStringList &lines);

// What opening the summary window does: builds the summary and rewrites
// its file beside the day file.
Summary openSummary(const DayStore &store, const QDate &date);

} // namespace kv
