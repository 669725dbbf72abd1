/*
 * Lays a report out through a scratch file and returns its bytes only if they look like a whole
 * PDF.
 */
#include "pdffile.h"

#include "pdfprinting.h"
#include "print/printerror.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace kv::report {

namespace {

QString cannotLayOut()
{
    return QStringLiteral(
               "the report could not be laid out in a temporary file in %1 "
               "(a full disk or a file-size limit)")
        .arg(QDir::tempPath());
}

// The PDF writer ends every complete document with this marker.
bool isCompletePdf(const QByteArray &bytes)
{
    // Trimming lets blanks or a line end follow the marker; empty bytes fail the first test.
    return bytes.startsWith("%PDF-") && bytes.trimmed().endsWith("%%EOF");
}

} // namespace

QByteArray layOutPdf(const PrintDocument &report, const PdfInfo &info)
{
    const PrintError notLaidOut(cannotLayOut());
    // The directory is removed with its file when this goes out of scope, also on a throw, so the
    // bytes are read before returning.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        throw notLaidOut;
    PrintTarget target = PrintTarget::pdf(scratch.filePath(QStringLiteral("report.pdf")));
    target.title = info.title;
    target.creator = info.creator;
    try {
        printPdf(report, target);
    } catch (const PrintError &) {
        throw notLaidOut;
    }
    QFile source(target.pdfPath);
    // A file that does not open counts as empty and is refused below.
    const QByteArray bytes = source.open(QIODevice::ReadOnly) ? source.readAll() : QByteArray();
    if (!isCompletePdf(bytes))
        throw notLaidOut;
    return bytes;
}

} // namespace kv::report
