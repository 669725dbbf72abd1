#pragma once

#include "print/printer/reportprinter.h"
#include "print/printop.h"

#include <QCoreApplication>
#include <QString>
#include <memory>

namespace kv::report {

// The tool's printing part: the GUI side of Qt that lays a report out as a
// PDF. It lies in a library of its own, loaded only by a run that prints,
// so that every other run starts on Qt Core alone. Both throw PrintError,
// also when the part cannot be loaded.

// The application a printing run needs (offscreen without a display).
std::unique_ptr<QCoreApplication> makePrintingApplication(int &argc, char *argv[]);

// Lays the report out into the PDF file the target names, with its
// document information. (Only the target's type comes from the printer's
// header; its printing is the part's.)
void printPdf(const PrintDocument &report, const PrintTarget &target);

} // namespace kv::report
