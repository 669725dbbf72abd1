#include "pdffile.h"

#include "print/printer/reportprinter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace kv::report {

namespace {

// Links are followed at most this often, as the system itself does.
constexpr int kMaxLinkHops = 40;

QString cannotWrite(const QString &pdfPath, const QString &why)
{
    return QStringLiteral("The PDF file %1 cannot be written: %2").arg(pdfPath, why);
}

// The PDF writer ends every complete document with this marker.
bool isCompletePdf(const QByteArray &bytes)
{
    return bytes.startsWith("%PDF-") && bytes.trimmed().endsWith("%%EOF");
}

// Where writing to a path would put the bytes: every symbolic link and ".."
// resolved, also when the file itself does not exist yet.
QString resolvedPath(const QString &path)
{
    QString current = QFileInfo(path).absoluteFilePath();
    for (int hop = 0; hop < kMaxLinkHops && QFileInfo(current).isSymLink(); ++hop)
        current = QFileInfo(current).symLinkTarget();
    const QFileInfo info(current);
    if (info.exists())
        return info.canonicalFilePath();
    const QString directory = QFileInfo(info.absolutePath()).canonicalFilePath();
    return directory.isEmpty() ? QDir::cleanPath(current) : QDir(directory).filePath(info.fileName());
}

// The files of the data directory that the station's log consists of.
bool isStationFileName(const QString &name)
{
    static const QRegularExpression pattern(
        QStringLiteral("^([0-9]{8}\\.(dat|txt)(\\..*)?|kestrovane\\.lock)$"));
    return pattern.match(name).hasMatch();
}

bool sameFile(const QString &one, const QString &other)
{
    struct stat first {};
    struct stat second {};
    return ::stat(QFile::encodeName(one).constData(), &first) == 0 &&
           ::stat(QFile::encodeName(other).constData(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

} // namespace

void writePdfReport(const PrintDocument &report, const QString &pdfPath)
{
    const PrintError notLaidOut(
        cannotWrite(pdfPath, QStringLiteral("the report could not be laid out in a temporary file in %1 "
                                            "(a full disk or a file-size limit)")
                                 .arg(QDir::tempPath())));
    QTemporaryDir scratch;
    if (!scratch.isValid())
        throw notLaidOut;
    const QString laidOut = scratch.filePath(QStringLiteral("report.pdf"));
    try {
        printReport(report, PrintTarget::pdf(laidOut));
    } catch (const PrintError &) {
        throw notLaidOut;
    }
    QFile source(laidOut);
    const QByteArray bytes = source.open(QIODevice::ReadOnly) ? source.readAll() : QByteArray();
    if (!isCompletePdf(bytes))
        throw notLaidOut;

    QFile target(pdfPath);
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        throw PrintError(cannotWrite(pdfPath, QStringLiteral("it does not accept the document")));
    if (target.write(bytes) != bytes.size())
        throw PrintError(cannotWrite(pdfPath, target.errorString()));
    target.close();
    if (target.error() != QFileDevice::NoError)
        throw PrintError(cannotWrite(pdfPath, target.errorString()));
}

QString stationFileProblem(const QString &pdfPath, const QString &dataDir)
{
    const QString stationDir = QFileInfo(dataDir).canonicalFilePath();
    if (stationDir.isEmpty())
        return {};
    const auto refusal = [&](const QString &name) {
        return QStringLiteral("--pdf %1 would write over %2 in the data directory %3; "
                              "give a file outside the station's log")
            .arg(pdfPath, name, QDir::toNativeSeparators(stationDir));
    };
    const QFileInfo target(resolvedPath(pdfPath));
    if (target.absolutePath() == stationDir && isStationFileName(target.fileName()))
        return refusal(target.fileName());
    // A hard link shares the day file's bytes under another name.
    if (target.exists()) {
        const QDir station(stationDir);
        for (const QString &name : station.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            if (isStationFileName(name) && sameFile(target.filePath(), station.filePath(name)))
                return refusal(name);
        }
    }
    return {};
}

} // namespace kv::report
