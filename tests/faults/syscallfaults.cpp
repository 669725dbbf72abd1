/*
 * Defines link, renameat2, fchmod, chmod, fchown, write, fdatasync and fsync in the test program
 * itself, so that calls to them arrive here before they reach the C library. Each one asks whether
 * its descriptor or path lies under the directory of the current injection, then either fails with
 * an errno of its own or hands the call to the real function. All of them share the single
 * `active` record, which an InjectedFaults object creates and its destructor removes, so only one
 * such object may live at a time.
 */
#include "syscallfaults.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <dlfcn.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace kv::test {

namespace {

// A forked child counts in its own copy, so hits made there do not show in the parent's hits().
struct Injection {
    std::string dir;
    SyscallFault fault = SyscallFault::None;
    FileSystem fileSystem = FileSystem::Posix;
    int hits = 0;
    long bytesLeft = 0;
    std::function<void()> beforeSync;
    bool inAction = false;
};

Injection *active = nullptr;

constexpr size_t kShortWrite = 2;
// With two bytes per write, the first write uses up the whole allowance and the next one meets
// ENOSPC.
constexpr long kBytesBeforeFull = 2; // less than the shortest file a save writes

bool underDir(int fd)
{
    // While the beforeSync action runs, its own calls count as outside the directory and go
    // through unharmed.
    if (!active || active->inAction)
        return false;
    char path[PATH_MAX];
    // A descriptor carries no name, so the kernel's link for it supplies the path, with symbolic
    // links already resolved; `dir` has to be spelled the same way to match.
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(link.c_str(), path, sizeof path - 1);
    if (n <= 0)
        return false;
    const std::string target(path, static_cast<size_t>(n));
    // The added slash keeps a sibling out: for /tmp/a, /tmp/a/x matches but /tmp/ab/x does not.
    return target == active->dir || target.compare(0, active->dir.size() + 1, active->dir + "/") == 0;
}

bool pathUnderDir(const char *path)
{
    if (!active || active->inAction || path == nullptr)
        return false;
    const std::string p(path);
    // Compares the text only, and the directory itself does not match, so a test can still chmod
    // it during an injection.
    return p.compare(0, active->dir.size() + 1, active->dir + "/") == 0;
}

// Whether a call on these files finds no links or modes, as on FAT.
bool withoutLinksOrModes(bool underTheDir)
{
    // `underTheDir` is true only when `active` is set, so it must be tested first.
    return underTheDir && active->fileSystem == FileSystem::WithoutLinksOrModes;
}

bool isDirectory(int fd)
{
    struct stat info {};
    return ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
}

template <typename Function> Function realCall(const char *name)
{
    // RTLD_NEXT skips this program's own definition; calling by plain name would re-enter the
    // hook.
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

} // namespace

InjectedFaults::InjectedFaults(const QString &dir, SyscallFault fault, FileSystem fileSystem)
{
    active = new Injection;
    active->dir = QFile::encodeName(dir).toStdString();
    // The comparisons add their own slash, so a trailing one here would stop every match.
    while (active->dir.size() > 1 && active->dir.back() == '/')
        active->dir.pop_back();
    active->fault = fault;
    active->fileSystem = fileSystem;
    active->bytesLeft = kBytesBeforeFull;
}

InjectedFaults::~InjectedFaults()
{
    delete active;
    active = nullptr;
}

int InjectedFaults::hits() const
{
    return active->hits;
}

void InjectedFaults::beforeFirstFileSync(std::function<void()> action)
{
    active->beforeSync = std::move(action);
}

} // namespace kv::test

using kv::test::SyscallFault;

extern "C" int link(const char *from, const char *to) noexcept
{
    static const auto real = kv::test::realCall<int (*)(const char *, const char *)>("link");
    if (kv::test::withoutLinksOrModes(kv::test::pathUnderDir(to))) {
        ++kv::test::active->hits;
        errno = EPERM;
        return -1;
    }
    return real(from, to);
}

extern "C" int renameat2(int fromDir, const char *from, int toDir, const char *to, unsigned int flags) noexcept
{
    static const auto real = kv::test::realCall<int (*)(int, const char *, int, const char *, unsigned int)>(
        "renameat2");
    // A rename without flags simply replaces its target, which FAT can do, so it passes.
    if (flags != 0 && kv::test::withoutLinksOrModes(kv::test::pathUnderDir(to))) {
        ++kv::test::active->hits;
        errno = EINVAL;
        return -1;
    }
    return real(fromDir, from, toDir, to, flags);
}

extern "C" int fchmod(int fd, mode_t mode) noexcept
{
    static const auto real = kv::test::realCall<int (*)(int, mode_t)>("fchmod");
    if (kv::test::withoutLinksOrModes(kv::test::underDir(fd))) {
        ++kv::test::active->hits;
        errno = EPERM;
        return -1;
    }
    return real(fd, mode);
}

extern "C" int chmod(const char *path, mode_t mode) noexcept
{
    static const auto real = kv::test::realCall<int (*)(const char *, mode_t)>("chmod");
    if (kv::test::withoutLinksOrModes(kv::test::pathUnderDir(path))) {
        ++kv::test::active->hits;
        errno = EPERM;
        return -1;
    }
    return real(path, mode);
}

extern "C" int fchown(int fd, uid_t owner, gid_t group) noexcept
{
    static const auto real = kv::test::realCall<int (*)(int, uid_t, gid_t)>("fchown");
    if (kv::test::withoutLinksOrModes(kv::test::underDir(fd))) {
        ++kv::test::active->hits;
        errno = EPERM;
        return -1;
    }
    return real(fd, owner, group);
}

extern "C" ssize_t write(int fd, const void *buffer, size_t count)
{
    static const auto real = kv::test::realCall<ssize_t (*)(int, const void *, size_t)>("write");
    auto *a = kv::test::active;
    // underDir comes last because it costs a system call of its own.
    if (a && count > 0 && a->fault == SyscallFault::WriteFails && kv::test::underDir(fd)) {
        ++a->hits;
        errno = EIO;
        return -1;
    }
    if (a && count > 0 && (a->fault == SyscallFault::ShortWrites || a->fault == SyscallFault::ShortWritesThenFull) &&
        kv::test::underDir(fd)) {
        if (a->fault == SyscallFault::ShortWritesThenFull && a->bytesLeft <= 0) {
            ++a->hits;
            errno = ENOSPC;
            return -1;
        }
        size_t n = count < kv::test::kShortWrite ? count : kv::test::kShortWrite;
        if (a->fault == SyscallFault::ShortWritesThenFull)
            n = std::min<size_t>(n, static_cast<size_t>(a->bytesLeft));
        const ssize_t written = real(fd, buffer, n);
        if (written > 0) {
            a->bytesLeft -= written;
            // A 10-byte write that takes 2 is a hit; a 2-byte write taken whole is not.
            if (static_cast<size_t>(written) < count)
                ++a->hits;
        }
        return written;
    }
    return real(fd, buffer, count);
}

extern "C" int fdatasync(int fd)
{
    static const auto real = kv::test::realCall<int (*)(int)>("fdatasync");
    auto *a = kv::test::active;
    if (a && kv::test::underDir(fd)) {
        if (a->beforeSync) {
            const std::function<void()> action = std::move(a->beforeSync);
            // Cleared before the action runs, so that it happens once only.
            a->beforeSync = nullptr;
            a->inAction = true;
            action();
            a->inAction = false;
        }
        if (a->fault == SyscallFault::FileSyncFails && !kv::test::isDirectory(fd)) {
            ++a->hits;
            errno = EIO;
            return -1;
        }
    }
    return real(fd);
}

extern "C" int fsync(int fd)
{
    static const auto real = kv::test::realCall<int (*)(int)>("fsync");
    auto *a = kv::test::active;
    if (a && kv::test::underDir(fd)) {
        const bool directory = kv::test::isDirectory(fd);
        // Unlike fdatasync, this tells directories from files for both sync faults, and it never
        // starts the beforeSync action.
        if ((a->fault == SyscallFault::DirectorySyncFails && directory) ||
            (a->fault == SyscallFault::FileSyncFails && !directory)) {
            ++a->hits;
            errno = EIO;
            return -1;
        }
    }
    return real(fd);
}
