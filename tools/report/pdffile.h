#pragma once

#include "print/printop.h"

#include <QString>

namespace kv::report {

// Prints a report to a PDF file, and fails (PrintError) when any byte of it
// does not reach the file: the printer's PDF writer does not report a full
// disk, so the report is laid out into a temporary file first and then
// copied to its place with every write checked.
void writePdfReport(const PrintDocument &report, const QString &pdfPath);

// Why the PDF must not be written to this path: it is (or leads to, through
// symbolic links, ".." or a hard link) a day file, a summary file, a copy
// kept beside one or the lock of the data directory. Empty when it may.
QString stationFileProblem(const QString &pdfPath, const QString &dataDir);

} // namespace kv::report
