#pragma once

#include "print/printerror.h"
#include "print/printop.h"

#include <QString>

namespace kv {

// Where a report goes: the system's default printer, or a PDF file.
struct PrintTarget {
    QString pdfPath; // empty: the default printer
    // The PDF's document information; empty: Qt's own.
    QString title;
    QString creator;

    static PrintTarget defaultPrinter() { return {{}, {}, {}}; }
    static PrintTarget pdf(const QString &path) { return {path, {}, {}}; }
};

// Sends a report to the printer as one job. A line that would not fit on
// the page starts a new page, again 600 units below the top; a wrapped
// remark that would not fit whole starts the new page with its first line.
// Needs a QGuiApplication. Throws PrintError.
void printReport(const PrintDocument &doc, const PrintTarget &target);

} // namespace kv
