#include "pdftarget.h"

#include "files/writeeverybyte.h"
#include "print/printerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv::report {

namespace {

// Links are followed at most this often, as the system itself does.
constexpr int kMaxLinkHops = 40;
constexpr int kTemporaryNameAttempts = 100;

QString cannotWrite(const QString &pdfPath, const QString &why)
{
    return QStringLiteral("The PDF file %1 cannot be written: %2").arg(pdfPath, why);
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The files of the data directory that the station's log consists of.
bool isStationFileName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{8}\\.(dat|txt)(\\..*)?|kestrovane\\.lock)$"));
    return pattern.match(name).hasMatch();
}

bool sameIdentity(const struct stat &one, const struct stat &other)
{
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// Where writing to a path would put the bytes: the final name and the
// directory it is in, after following the links of the final name the way
// the system does (a relative target counts from the link's own directory).
struct FinalPlace {
    QByteArray directory;
    QByteArray name;
};

FinalPlace finalPlaceOf(const QString &pdfPath)
{
    QByteArray path = QFile::encodeName(pdfPath);
    if (!path.startsWith('/'))
        path = QFile::encodeName(QDir::currentPath()) + '/' + path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat info {};
        if (::lstat(path.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
            break;
        // A buffer of known size, so that a fortified build checks the call.
        char buffer[PATH_MAX];
        const ssize_t length = ::readlink(path.constData(), buffer, sizeof buffer);
        if (length <= 0)
            break;
        const QByteArray target(buffer, length);
        path = target.startsWith('/') ? target : path.left(path.lastIndexOf('/') + 1) + target;
    }
    const qsizetype slash = path.lastIndexOf('/');
    return {slash == 0 ? QByteArray("/") : path.left(slash), path.mid(slash + 1)};
}

// The station's files with their identities; empty when there is no data
// directory to protect.
struct StationFiles {
    QString shownDir;
    struct stat dir {};
    std::vector<std::pair<QString, struct stat>> files;
};

StationFiles stationFilesOf(const QString &dataDir)
{
    StationFiles station;
    if (::stat(QFile::encodeName(dataDir).constData(), &station.dir) != 0)
        return station;
    station.shownDir = QDir::toNativeSeparators(QFileInfo(dataDir).canonicalFilePath());
    const QDir directory(dataDir);
    for (const QString &name : directory.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        struct stat info {};
        if (isStationFileName(name) && ::stat(QFile::encodeName(directory.filePath(name)).constData(), &info) == 0)
            station.files.emplace_back(name, info);
    }
    return station;
}

// The station's file that has this identity (a hard link or a file bound
// over another path); empty when none has it.
QString stationFileWithIdentity(const StationFiles &station, const struct stat &info)
{
    for (const auto &[name, file] : station.files) {
        if (sameIdentity(file, info))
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
    const auto refuse = [&](const QString &name) {
        return PdfRefusal(QStringLiteral("--pdf %1 would write over %2 in the data directory %3; "
                                         "give a file outside the station's log")
                              .arg(pdfPath, name, station.shownDir));
    };
    struct stat file {};
    if (pdfPath == QLatin1String("-")) {
        m_kind = Kind::StandardOutput;
        if (::fstat(STDOUT_FILENO, &file) == 0) {
            if (const QString name = stationFileWithIdentity(station, file); !name.isEmpty())
                throw refuse(name);
        }
        return;
    }
    const FinalPlace place = finalPlaceOf(pdfPath);
    m_name = place.name;
    if (m_name.isEmpty() || m_name == "." || m_name == "..")
        throw PrintError(cannotWrite(pdfPath, QStringLiteral("it is a directory")));
    m_directory = ::open(place.directory.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_directory < 0) {
        const int error = errno;
        if (error == ENOENT) {
            throw PrintError(cannotWrite(
                pdfPath, QStringLiteral("its directory %1 does not exist").arg(QFile::decodeName(place.directory))));
        }
        throw PrintError(cannotWrite(pdfPath, QStringLiteral("its directory %1 cannot be opened: %2")
                                                  .arg(QFile::decodeName(place.directory), systemError(error))));
    }
    struct stat directory {};
    const bool inStation = ::fstat(m_directory, &directory) == 0 && !station.shownDir.isEmpty() &&
                           sameIdentity(directory, station.dir);
    if (inStation && isStationFileName(QFile::decodeName(m_name)))
        throw refuse(QFile::decodeName(m_name));
    if (::fstatat(m_directory, m_name.constData(), &file, AT_SYMLINK_NOFOLLOW) != 0)
        return; // a new file
    if (S_ISDIR(file.st_mode))
        throw PrintError(cannotWrite(pdfPath, QStringLiteral("it is a directory")));
    if (const QString name = stationFileWithIdentity(station, file); !name.isEmpty())
        throw refuse(name);
    if (!S_ISREG(file.st_mode))
        m_kind = Kind::Device; // or a pipe: opened when written
}

PdfTarget::~PdfTarget()
{
    if (m_directory >= 0)
        ::close(m_directory);
}

void PdfTarget::write(const QByteArray &document) const
{
    if (m_kind == Kind::Replaced) {
        writeReplacing(document);
        return;
    }
    const bool own = m_kind == Kind::Device;
    const int fd = own ? ::openat(m_directory, m_name.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC) : STDOUT_FILENO;
    if (fd < 0)
        throw PrintError(cannotWrite(m_pdfPath, systemError(errno)));
    // A regular file put there since it was looked at is never written in
    // place: it is replaced as any regular file is.
    struct stat opened {};
    if (own && ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode)) {
        ::close(fd);
        writeReplacing(document);
        return;
    }
    const int error = writeEveryByte(fd, document.constData(), document.size());
    const bool written = error == 0;
    if (own && ::close(fd) != 0 && written)
        throw PrintError(cannotWrite(m_pdfPath, systemError(errno)));
    if (!written)
        throw PrintError(cannotWrite(m_pdfPath, systemError(error)));
}

void PdfTarget::writeReplacing(const QByteArray &document) const
{
    struct stat existing {};
    const bool replaces = ::fstatat(m_directory, m_name.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
    // The temporary name begins with the suffix, so that a long name cut to
    // the system's limit stays unique.
    char temporary[NAME_MAX + 1];
    int fd = -1;
    for (int attempt = 0; attempt < kTemporaryNameAttempts && fd < 0; ++attempt) {
        std::snprintf(temporary, sizeof temporary, ".%08x.%s", QRandomGenerator::global()->generate(),
                      m_name.constData());
        fd = ::openat(m_directory, temporary, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        throw PrintError(cannotWrite(m_pdfPath, systemError(errno)));
    // An older PDF keeps its permissions.
    if (replaces)
        ::fchmod(fd, existing.st_mode & 0777);
    int error = writeEveryByte(fd, document.constData(), document.size());
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    bool done = error == 0;
    if (::close(fd) != 0 && done) {
        done = false;
        error = errno;
    }
    if (done && ::renameat(m_directory, temporary, m_directory, m_name.constData()) != 0) {
        done = false;
        error = errno;
    }
    if (!done) {
        ::unlinkat(m_directory, temporary, 0);
        throw PrintError(cannotWrite(m_pdfPath, systemError(error)));
    }
}

} // namespace kv::report
