#pragma once

#include "print/printerror.h"
#include "print/printop.h"

#include <QString>
#include <memory>

class QPrinter;

namespace kv {

// Where a report goes: the system's default printer, or a PDF file.
struct PrintTarget {
    QString pdfPath; // empty: the default printer
    // The job's name and the PDF's title; empty: Qt's own.
    QString title;
    QString creator;

    static PrintTarget defaultPrinter() { return {{}, {}, {}}; }
    static PrintTarget pdf(const QString &path) { return {path, {}, {}}; }
};

// The printer a target stands for, with the report's title as the job's
// name (QPrinter::docName), where it prints (the printer's name or the PDF
// file) and the start of every failure message about it. Throws PrintError
// when there is no default printer.
struct OpenedPrinter {
    std::unique_ptr<QPrinter> printer;
    QString where;
    QString cannot;
};
OpenedPrinter openPrinter(const PrintTarget &target);

// Sends a report to the printer as one job and says where it went (the
// printer's name or the PDF file). A line that would not fit on
// the page starts a new page, again 600 units below the top; a wrapped
// remark that would not fit whole starts the new page with its first line.
// Needs a QGuiApplication. Throws PrintError.
QString printReport(const PrintDocument &doc, const PrintTarget &target);

} // namespace kv
