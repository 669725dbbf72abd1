#pragma once

#include "print/printop.h"

#include <QByteArray>
#include <QString>

namespace kv::report {

// The PDF's document information: its Title and Creator.
struct PdfInfo {
    QString title;
    QString creator;
};

// Lays a report out as a complete PDF document, and fails (PrintError)
// when it cannot be (its message says why, to follow the file's name): the printer's PDF writer does not report a full
// disk, so the document is laid out into a temporary file and read back whole.
QByteArray layOutPdf(const PrintDocument &report, const PdfInfo &info);

} // namespace kv::report
