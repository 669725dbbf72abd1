/*
 * Decides where a report's PDF may go and then writes it there, keeping it off the files of the
 * station's log. The constructor collects the identities of the log's files, resolves the
 * requested path and compares the two, so a refusal comes before any output. It also settles the
 * kind of target, and write() later follows that choice. Failures of the place itself become
 * PrintError, while a clash with the log becomes PdfRefusal.
 */
#include "pdftarget.h"

#include "platform/filesystem.h"
#include "platform/systemerror.h"
#include "print/printerror.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <vector>

namespace kv::report {

namespace {

QString cannotWrite(const QString &pdfPath, const QString &why)
{
    // Both texts go in through one arg() call, so a "%2" inside a path stays as it is and is not
    // taken for a placeholder.
    return QStringLiteral("The PDF file %1 cannot be written: %2").arg(pdfPath, why);
}

// The files of the data directory that the station's log consists of.
bool isStationFileName(const QString &name)
{
    // Whatever follows a second dot counts too: 20240131.dat and 20240131.txt.old match,
    // 20240131.csv does not.
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{8}\\.(dat|txt)(\\..*)?|kestrovane\\.lock)$"));
    return pattern.match(name).hasMatch();
}

// The station's files with their identities; empty when there is no data
// directory to protect.
struct StationFiles {
    // Stays empty when the data directory has no identity; dir means something only when this is
    // set.
    QString shownDir;
    platform::FileIdentity dir;
    std::vector<std::pair<QString, platform::FileIdentity>> files;
};

StationFiles stationFilesOf(const QString &dataDir)
{
    StationFiles station;
    const std::optional<platform::FileIdentity> dir = platform::identityOf(dataDir);
    if (!dir)
        return station;
    station.dir = *dir;
    station.shownDir = QDir::toNativeSeparators(QFileInfo(dataDir).canonicalFilePath());
    const QDir directory(dataDir);
    for (const QString &name : directory.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!isStationFileName(name))
            continue;
        // An entry whose identity cannot be read is left out here; the constructor's check by name
        // still covers it.
        if (const std::optional<platform::FileIdentity> file = platform::identityOf(directory.filePath(name)))
            station.files.emplace_back(name, *file);
    }
    return station;
}

// The station's file that has this identity (a hard link or a file bound
// over another path); empty when none has it.
QString stationFileWithIdentity(const StationFiles &station, const platform::FileIdentity &identity)
{
    for (const auto &[name, file] : station.files) {
        if (file == identity)
            return name;
    }
    return {};
}

} // namespace

PdfRefusal::PdfRefusal(const QString &message) : std::runtime_error(message.toStdString()), m_message(message)
{
}

PdfTarget::PdfTarget(const QString &pdfPath, const QString &dataDir) : m_pdfPath(pdfPath)
{
    const StationFiles station = stationFilesOf(dataDir);
    // Only builds the exception; each caller has to throw it.
    const auto refuse = [&](const QString &name) {
        return PdfRefusal(QStringLiteral("--pdf %1 would write over %2 in the data directory %3; "
                                         "give a file outside the station's log")
                              .arg(pdfPath, name, station.shownDir));
    };
    if (pdfPath == QLatin1String("-")) {
        m_kind = Kind::StandardOutput;
        // Standard output may be redirected into a day file, which no path given here would show,
        // so the open output itself is compared.
        if (const std::optional<platform::FileIdentity> output = platform::identityOfStandardOutput()) {
            if (const QString name = stationFileWithIdentity(station, *output); !name.isEmpty())
                throw refuse(name);
        }
        return;
    }
    m_place = std::make_unique<platform::FilePlace>(pdfPath);
    if (m_place->namesNoFile())
        throw PrintError(cannotWrite(pdfPath, QStringLiteral("it is a directory")));
    try {
        m_place->openDirectory();
    } catch (const platform::SystemError &error) {
        if (error.missing())
            throw PrintError(cannotWrite(pdfPath, QStringLiteral("its directory %1 does not exist").arg(error.path())));
        throw PrintError(cannotWrite(
            pdfPath, QStringLiteral("its directory %1 cannot be opened: %2").arg(error.path(), error.reason())));
    }
    const std::optional<platform::FileIdentity> directory = m_place->directoryIdentity();
    const bool inStation = directory && !station.shownDir.isEmpty() && *directory == station.dir;
    // A day file that does not exist yet has no identity to compare, so inside the data directory
    // the name alone is enough to refuse.
    if (inStation && isStationFileName(m_place->name()))
        throw refuse(m_place->name());
    const std::optional<platform::FilePlace::Entry> file = m_place->entry();
    if (!file)
        return; // a new file
    if (file->kind == platform::FilePlace::Kind::Directory)
        throw PrintError(cannotWrite(pdfPath, QStringLiteral("it is a directory")));
    // Catches a log file reached from another directory or under a harmless name, such as a hard
    // link report.pdf to 20240131.dat.
    if (const QString name = stationFileWithIdentity(station, file->identity); !name.isEmpty())
        throw refuse(name);
    if (file->kind != platform::FilePlace::Kind::RegularFile)
        m_kind = Kind::Device; // or a pipe: opened when written
}

PdfTarget::~PdfTarget() = default;

void PdfTarget::write(const QByteArray &document) const
{
    try {
        switch (m_kind) {
        case Kind::StandardOutput:
            platform::writeToStandardOutput(document);
            return;
        case Kind::Device:
            // A regular file put there since it was looked at is never
            // written in place: it is replaced as any regular file is.
            if (m_place->writeUnlessRegularFile(document))
                return;
            // Nothing was written in place, so control goes on to the replacement below the
            // switch.
            break;
        case Kind::Replaced:
            break;
        }
        m_place->replaceWith(document);
    } catch (const platform::SystemError &error) {
        throw PrintError(cannotWrite(m_pdfPath, error.reason()));
    }
}

} // namespace kv::report
