#pragma once

#include "reportoptions.h"
#include "viewtable.h"

#include "store/daystore.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace kv::report {

// The views that read only the days' journals and files: "history" lists
// every change of a day, "verify" checks each day against its journal,
// "digest" gives the hash of each journal's last entry line, for an
// archive to keep elsewhere and check with "verify --digests".
// They make no load, take no lock and change no byte of the data directory.
QStringList journalViewNames();
bool isJournalView(const QString &name);

// Runs a journal view over the options' dates; returns the exit status.
int runJournalView(const ReportOptions &options);

// What a date's listing is written to, piece by piece; false when the
// output failed.
using PutOutput = std::function<bool(const QByteArray &)>;

// The rows of a table as CSV, after its header row when `withHeader` (only
// before the first date of a run).
QByteArray csvRows(const ViewTable &table, bool withHeader);

// The changes of a date, oldest first, as text lines, the JSON object of
// the date or CSV rows (one per record removed or added, one for a change
// without records). A damaged journal line is left out and said in
// `damage` with its line number; the clock going back between two entries
// is said in `warnings`. False when the output failed.
bool putHistory(const DayStore &store, const QDate &date, const ReportOptions &options, bool first,
                const PutOutput &put, QStringList &damage, QStringList &warnings);

// Whether a date's day file holds against its journal, and, when an
// archive kept a digest of the date (`stored`; empty when it kept one of
// no journal), whether the journal still holds the line it names: its
// line, its JSON object or its CSV row, through `put`. Returns false for
// a date that does not hold. The clock going back between two entries is
// no fault: it is said in `warnings`.
bool putVerdict(const DayStore &store, const QDate &date, const ReportOptions &options, bool first,
                const PutOutput &put, const std::optional<QByteArray> &stored, QStringList &warnings);

// The date's digest: "yyyy-mm-dd HEX", HEX the SHA-256 of its journal's
// last entry line without its line end ("-" without a journal), its JSON
// object or its CSV row. A damaged journal line is said in `damage` with
// its line number. False when the output failed.
bool putDigest(const DayStore &store, const QDate &date, const ReportOptions &options, bool first, const PutOutput &put,
               QStringList &damage);

// Whether the day's journal holds a line of this hash (without its line
// end); `journalThere` says whether the day has a journal at all.
bool journalHoldsLine(const StationFiles &files, const QString &dayFile, const QByteArray &lineHash,
                      bool &journalThere);

// The warning of a date's journal whose entries go back in time.
QString clockWarning(const QDate &date, const QString &note);

} // namespace kv::report
