#pragma once

#include "print/printop.h"

#include <QDate>
#include <QString>
#include <functional>

namespace kv {

// Where a window's "Print" sends its report, as one job of the given title:
// the default printer when the program runs, a list of documents in the
// tests. Says where the job went (the printer's name); throws PrintError.
using SendReport = std::function<QString(const PrintDocument &, const QString &title)>;

// The title of a print job: what the report is ("remarks", "codes",
// "summary") and the day it shows, "Kestrovane – remarks 2027-01-03".
QString printJobTitle(const QString &what, const QDate &date);

} // namespace kv
