// A place to write a file, held by its open directory, through POSIX calls.

#include "platform/fileplace.h"

#include "platform/posix/fileidentity.h"
#include "platform/posix/systemfailure.h"
#include "platform/posix/writeeverybyte.h"
#include "platform/systemerror.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv::platform {

namespace {

// Links are followed at most this often, as the system itself does.
constexpr int kMaxLinkHops = 40;
// Each attempt draws a new random number, and only a name that is already taken leads to another
// attempt.
constexpr int kTemporaryNameAttempts = 100;

// The error is taken before the name is decoded, which may touch errno.
[[noreturn]] void failWriting(int error, const QByteArray &name)
{
    fail(QFile::decodeName(name), QStringLiteral("cannot be written"), error);
}

} // namespace

// Both byte strings are in the file system's own encoding, ready for system calls. The descriptor
// is -1 until openDirectory() succeeds, and the destructor closes it.
struct FilePlace::State {
    QByteArray directory;
    QByteArray name;
    int directoryFd = -1;
};

// Splits the path into a directory and a last name, after following links at that last name, so
// that a later write reaches the file a link leads to and leaves the link in place. With "/a/link"
// pointing to "b/f", the directory becomes "/a/b" and the name "f". Nothing is opened yet.
FilePlace::FilePlace(const QString &path) : m_state(std::make_unique<State>())
{
    QByteArray native = QFile::encodeName(path);
    if (!native.startsWith('/'))
        native = QFile::encodeName(QDir::currentPath()) + '/' + native;
    // A name that does not exist ends the loop too, so a file still to be made has a place.
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat info {};
        if (::lstat(native.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
            break;
        // A buffer of known size, so that a fortified build checks the call.
        char buffer[PATH_MAX];
        const ssize_t length = ::readlink(native.constData(), buffer, sizeof buffer);
        if (length <= 0)
            break;
        const QByteArray target(buffer, length);
        // A relative target counts from the directory that holds the link, not from the working
        // directory.
        native = target.startsWith('/') ? target : native.left(native.lastIndexOf('/') + 1) + target;
    }
    // The path is absolute by now, so a slash is always found. For "/f" it stands at 0, and the
    // part before it would be empty instead of the root.
    const qsizetype slash = native.lastIndexOf('/');
    m_state->directory = slash == 0 ? QByteArray("/") : native.left(slash);
    m_state->name = native.mid(slash + 1);
}

FilePlace::~FilePlace()
{
    if (m_state->directoryFd >= 0)
        ::close(m_state->directoryFd);
}

QString FilePlace::directory() const
{
    return QFile::decodeName(m_state->directory);
}

QString FilePlace::name() const
{
    return QFile::decodeName(m_state->name);
}

// A path such as "/a/" leaves an empty name, and "/a/.." leaves "..": neither can be written as a
// file.
bool FilePlace::namesNoFile() const
{
    return m_state->name.isEmpty() || m_state->name == "." || m_state->name == "..";
}

// Must succeed before the identity, entry and write methods are used, as they work relative to
// this descriptor. It keeps meaning the same directory even if the path is renamed meanwhile.
void FilePlace::openDirectory()
{
    m_state->directoryFd = ::open(m_state->directory.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_state->directoryFd < 0) {
        const int error = errno;
        fail(directory(), QStringLiteral("cannot be opened"), error);
    }
}

std::optional<FileIdentity> FilePlace::directoryIdentity() const
{
    struct stat info {};
    if (::fstat(m_state->directoryFd, &info) != 0)
        return std::nullopt;
    return identityIn(info);
}

// Nothing is returned when the look fails for whatever reason, not just for a missing name. A link
// is not followed and counts as Other.
std::optional<FilePlace::Entry> FilePlace::entry() const
{
    struct stat info {};
    if (::fstatat(m_state->directoryFd, m_state->name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    const Kind kind = S_ISDIR(info.st_mode) ? Kind::Directory : S_ISREG(info.st_mode) ? Kind::RegularFile : Kind::Other;
    return Entry{kind, identityIn(info)};
}

// Serves devices, pipes and the like, which must be written to rather than replaced. On false no
// byte was written, and the caller can turn to replaceWith().
bool FilePlace::writeUnlessRegularFile(const QByteArray &bytes) const
{
    // Without O_CREAT and O_TRUNC, a missing name fails and a regular file keeps its content.
    const int fd = ::openat(m_state->directoryFd, m_state->name.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        failWriting(errno, m_state->name);
    // The open descriptor is asked, not the name, so the answer holds for the very file written to
    // below.
    struct stat opened {};
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode)) {
        ::close(fd);
        return false;
    }
    const int error = writeEveryByte(fd, bytes.constData(), bytes.size());
    if (::close(fd) != 0 && error == 0)
        failWriting(errno, m_state->name);
    if (error != 0)
        failWriting(error, m_state->name);
    return true;
}

// Writes a temporary file in the same directory and renames it over the target, so that a reader
// finds either the old content or the new, never a part.
void FilePlace::replaceWith(const QByteArray &bytes) const
{
    const int dir = m_state->directoryFd;
    const QByteArray &target = m_state->name;
    struct stat existing {};
    const bool replaces = ::fstatat(dir, target.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
    // The temporary name begins with the suffix, so that a long name cut to
    // the system's limit stays unique.
    char temporary[NAME_MAX + 1];
    int fd = -1;
    for (int attempt = 0; attempt < kTemporaryNameAttempts && fd < 0; ++attempt) {
        // For "day.txt" and the number 0x1a2b this gives ".00001a2b.day.txt".
        std::snprintf(temporary, sizeof temporary, ".%08x.%s", QRandomGenerator::global()->generate(),
                      target.constData());
        fd = ::openat(dir, temporary, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        failWriting(errno, m_state->name);
    // An older file keeps its permissions.
    if (replaces)
        ::fchmod(fd, existing.st_mode & 0777);
    int error = writeEveryByte(fd, bytes.constData(), bytes.size());
    // Synced before the rename, or a power cut could leave the target's name on a file whose data
    // never reached the disk.
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    bool done = error == 0;
    if (::close(fd) != 0 && done) {
        done = false;
        error = errno;
    }
    if (done && ::renameat(dir, temporary, dir, target.constData()) != 0) {
        done = false;
        error = errno;
    }
    // The error was kept in a variable, as removing the temporary file may change errno.
    if (!done) {
        ::unlinkat(dir, temporary, 0);
        failWriting(error, m_state->name);
    }
}

void writeToStandardOutput(const QByteArray &bytes)
{
    if (const int error = writeEveryByte(STDOUT_FILENO, bytes.constData(), bytes.size()))
        fail(QStringLiteral("standard output"), QStringLiteral("cannot be written"), error);
}

} // namespace kv::platform
