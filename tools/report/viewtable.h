#pragma once

#include "codes/codestables.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <vector>

namespace kv::report {

// A view as a table for spreadsheets: one row per line of its list (the
// headings are the column names), the date and the time in columns of
// their own, every other cell the text the list shows, without its blanks.
struct ViewTable {
    QStringList columns;
    std::vector<QStringList> rows;
};

// The table as CSV (RFC 4180): a header row, then one record per row, a
// field in double quotes where it holds a comma, a quote or a line break,
// every record ended by CR LF.
QByteArray csvOf(const ViewTable &table);

// The full UTC date-time of a minute of a UTC day ("2026-12-22T10:30:00Z");
// minute 1440 is the next day's midnight.
QString isoUtc(const QDate &date, int minute);
QString isoUtc(const QDateTime &utc);

// The cells of one METAR slot: its UTC time, its w'w' groups and its REw'w'
// groups (each a blank-separated list), as the list shows them.
QStringList metarCells(const MetarSlot &slot);
inline const QStringList kMetarColumns = {QStringLiteral("time"), QStringLiteral("present"), QStringLiteral("recent")};
// The cells of one SYNOP slot: the LST hour (blank but on whole hours), the
// UTC time, ww, W1W2 and 960ww.
QStringList synopCells(const SynopSlot &slot);
inline const QStringList kSynopColumns = {QStringLiteral("lst"), QStringLiteral("time"), QStringLiteral("ww"),
                                          QStringLiteral("w1w2"), QStringLiteral("960ww")};

} // namespace kv::report
