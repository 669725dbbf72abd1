// The printing part of kestrovane-report, loaded at run time by a run that
// prints (see tools/report/pdfprinting.h). Failures come back as text, so
// that no exception crosses from the part into the tool.

#include "print/printer/reportprinter.h"

#include <QGuiApplication>

extern "C" {

// Printing needs the GUI side of Qt.
Q_DECL_EXPORT QCoreApplication *kestrovaneReportApplication(int *argc, char **argv)
{
    return new QGuiApplication(*argc, argv);
}

Q_DECL_EXPORT bool kestrovaneReportPrintPdf(const kv::PrintDocument *report, const kv::PrintTarget *target,
                                            QString *problem)
{
    try {
        kv::printReport(*report, *target);
        return true;
    } catch (const kv::PrintError &error) {
        *problem = error.message();
        return false;
    }
}

} // extern "C"
