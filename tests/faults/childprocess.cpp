/*
 * Runs test work in processes that can be limited or killed without harming the test. runInChild
 * forks, applies the limits in the child and gets back one tagged answer through a pipe.
 * SpawnedProgram executes a separate helper and gathers its standard output, in timed portions or
 * to the end, until the helper is reaped. Both rely on the parent closing its own write end, since
 * a pipe reports its end only when no writer is left.
 */
#include "childprocess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace kv::test {

namespace {

constexpr uid_t kNobody = 65534;

void writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        // write() may take fewer bytes than asked, so each round goes on from what is already
        // done.
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n <= 0)
            return;
        done += n;
    }
}

QByteArray readAll(int fd)
{
    QByteArray bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0)
            bytes.append(buffer, n);
        else if (n < 0 && errno == EINTR)
            continue;
        else
            return bytes;
    }
}

// Returns why the limits could not be set, or an empty text.
QByteArray applyLimits(const ChildLimits &limits)
{
    if (limits.asObserver && ::geteuid() == 0) {
        // The order matters: once the user id is dropped, the process may no longer change its
        // groups.
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            return QByteArray("cannot run as user nobody: ") + std::strerror(errno);
    }
    if (limits.maxFileBytes) {
        // A write past the limit then fails with EFBIG instead of killing the child.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{static_cast<rlim_t>(*limits.maxFileBytes), static_cast<rlim_t>(*limits.maxFileBytes)};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return QByteArray("cannot limit the file size: ") + std::strerror(errno);
    }
    if (limits.moreMemoryBytes) {
        long pages = 0;
        if (std::FILE *statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld", &pages) != 1)
                pages = 0;
            std::fclose(statm);
        }
        if (pages <= 0)
            return QByteArray("cannot tell how much memory the child maps");
        // RLIMIT_AS counts the whole address space, so what is already mapped is added: 5000 pages
        // of 4096 bytes and 1048576 more give a limit of 21528576.
        const rlim_t bytes = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) +
                             static_cast<rlim_t>(*limits.moreMemoryBytes);
        const rlimit limit{bytes, bytes};
        if (::setrlimit(RLIMIT_AS, &limit) != 0)
            return QByteArray("cannot limit the address space: ") + std::strerror(errno);
    }
    return {};
}

} // namespace

ChildResult runInChild(const ChildLimits &limits, const std::function<QString()> &work)
{
    ChildResult result;
    int fds[2];
    if (::pipe(fds) != 0) {
        result.setupError = QStringLiteral("no pipe");
        return result;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        const QByteArray why = applyLimits(limits);
        // The first byte tells the parent which answer it gets: "S" for a failed setup, "M" for
        // the work's message, which may be empty.
        if (!why.isEmpty()) {
            writeAll(fds[1], "S" + why);
            ::_exit(0);
        }
        writeAll(fds[1], "M" + work().toUtf8());
        ::_exit(0);
    }
    ::close(fds[1]);
    if (pid < 0) {
        ::close(fds[0]);
        result.setupError = QStringLiteral("cannot fork");
        return result;
    }
    // Read before waiting: a child whose answer overfills the pipe blocks until someone reads, and
    // waitpid() would then never return.
    const QByteArray answer = readAll(fds[0]);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (answer.startsWith('M')) {
        result.ran = true;
        result.message = QString::fromUtf8(answer.mid(1));
    } else if (answer.startsWith('S')) {
        result.setupError = QString::fromUtf8(answer.mid(1));
    } else {
        // Reached when the child died in the work, for example by a signal, before it wrote
        // anything.
        result.setupError = QStringLiteral("the child ended without an answer (status %1)").arg(status);
    }
    return result;
}

SpawnedProgram::SpawnedProgram(const QString &program, const QStringList &arguments)
{
    std::vector<QByteArray> args{program.toLocal8Bit()};
    for (const QString &a : arguments)
        args.push_back(a.toLocal8Bit());
    // The pointers lead into the arrays in `args`, so they are taken only after the last one is
    // added.
    std::vector<char *> argv;
    for (QByteArray &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    int fds[2];
    // Close-on-exec keeps these descriptors out of other programs started later; the copy dup2()
    // makes as standard output does not inherit the flag and survives execv(). If execv() fails,
    // the child still counts as started and exits with 127.
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    if (pid < 0) {
        ::close(fds[0]);
        return;
    }
    m_pid = pid;
    m_fd = fds[0];
}

SpawnedProgram::~SpawnedProgram()
{
    if (m_pid > 0)
        killAndReap();
    if (m_fd >= 0)
        ::close(m_fd);
}

bool SpawnedProgram::readSome(int timeoutMs)
{
    pollfd p{m_fd, POLLIN, 0};
    // False stands for a timeout, an error or the end of the output alike.
    if (::poll(&p, 1, timeoutMs) <= 0)
        return false;
    char buffer[65536];
    const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
    if (n <= 0)
        return false;
    m_output.append(buffer, n);
    return true;
}

bool SpawnedProgram::readUntil(const QByteArray &text, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The search covers all output so far, so a text that came earlier succeeds at once.
    while (!m_output.contains(text)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                                std::chrono::steady_clock::now());
        if (left.count() <= 0 || !readSome(static_cast<int>(left.count())))
            return m_output.contains(text);
    }
    return true;
}

void SpawnedProgram::readFor(long microseconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(microseconds);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline -
                                                                                std::chrono::steady_clock::now());
        // With 2500 us left poll() waits up to 2 ms; with 500 us left it gets 0.
        if (left.count() <= 0)
            return;
        // poll() counts in milliseconds; the last part of a wait spins on a zero timeout.
        readSome(static_cast<int>(left.count() / 1000));
    }
}

int SpawnedProgram::waitAndReap()
{
    int status = 0;
    if (m_pid <= 0)
        return status;
    m_output += readAll(m_fd);
    ::waitpid(m_pid, &status, 0);
    // Forgetting the pid keeps the destructor from signalling a process that may since have been
    // given the same number.
    m_pid = -1;
    return status;
}

int SpawnedProgram::killAndReap()
{
    int status = 0;
    if (m_pid <= 0)
        return status;
    ::kill(m_pid, SIGKILL);
    ::waitpid(m_pid, &status, 0);
    m_pid = -1;
    m_output += readAll(m_fd);
    return status;
}

} // namespace kv::test
