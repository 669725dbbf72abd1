#include "pdfprinting.h"

#include "print/printerror.h"

#include <QFileInfo>
#include <QLibrary>

namespace kv::report {

namespace {

using MakeApplication = QCoreApplication *(*)(int *argc, char **argv);
using PrintToPdf = bool (*)(const PrintDocument *report, const PrintTarget *target, QString *problem);

// Beside the tool in the build tree; installed, in the package's library
// directory, found from where the tool itself lies.
QStringList placesOfThePart()
{
    const QString toolDir = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    const QString name = QStringLiteral(KESTROVANE_PDF_PART_NAME);
    return {toolDir + u'/' + name, toolDir + QStringLiteral("/" KESTROVANE_PDF_PART_DIR "/") + name};
}

// Loaded once, and never unloaded: the application it makes lives until
// the tool ends.
QLibrary &printingPart()
{
    static QLibrary part;
    if (part.isLoaded())
        return part;
    QStringList tried;
    for (const QString &place : placesOfThePart()) {
        part.setFileName(place);
        if (part.load())
            return part;
        tried << part.errorString();
    }
    throw PrintError(
        QStringLiteral("the PDF printing part cannot be loaded: %1").arg(tried.join(QStringLiteral("; "))));
}

template <typename Function> Function entryPoint(const char *name)
{
    QLibrary &part = printingPart();
    const auto function = reinterpret_cast<Function>(part.resolve(name));
    if (!function)
        throw PrintError(QStringLiteral("the PDF printing part %1 lacks %2").arg(part.fileName(), QLatin1String(name)));
    return function;
}

} // namespace

std::unique_ptr<QCoreApplication> makePrintingApplication(int &argc, char *argv[])
{
    return std::unique_ptr<QCoreApplication>(entryPoint<MakeApplication>("kestrovaneReportApplication")(&argc, argv));
}

void printPdf(const PrintDocument &report, const PrintTarget &target)
{
    QString problem;
    if (!entryPoint<PrintToPdf>("kestrovaneReportPrintPdf")(&report, &target, &problem))
        throw PrintError(problem);
}

} // namespace kv::report
