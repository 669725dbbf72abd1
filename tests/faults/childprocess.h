#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <sys/types.h>

namespace kv::test {

// How a forked child is held back before it does its work.
struct ChildLimits {
    bool asObserver = false;             // drop root to an ordinary user first
    std::optional<long> maxFileBytes;    // the largest file it may write (a full disk)
    std::optional<long> moreMemoryBytes; // address space it may take beyond what it maps at the start
};

struct ChildResult {
    bool ran = false; // false: the limits could not be set up (see setupError)
    QString setupError;
    QString message; // what the work returned
};

// Runs `work` in a forked child under the limits and returns its message.
// Ordinary users are held back by permission bits, root is not, so for
// read-only faults a root test runs its work as user "nobody".
ChildResult runInChild(const ChildLimits &limits, const std::function<QString()> &work);

// A running helper program whose standard output is a pipe.
class SpawnedProgram {
public:
    SpawnedProgram(const QString &program, const QStringList &arguments);
    ~SpawnedProgram();
    SpawnedProgram(const SpawnedProgram &) = delete;
    SpawnedProgram &operator=(const SpawnedProgram &) = delete;

    bool started() const { return m_pid > 0; }
    // Reads what is there until `text` has arrived or the time is up.
    bool readUntil(const QByteArray &text, int timeoutMs);
    // Reads whatever arrives during this many microseconds.
    void readFor(long microseconds);
    // Kills with SIGKILL, reaps, and reads the rest of the output.
    // Returns the wait status.
    int killAndReap();
    // Reads the output until the program ends by itself, reaps it and
    // returns its wait status.
    int waitAndReap();

    const QByteArray &output() const { return m_output; }

private:
    bool readSome(int timeoutMs);

    pid_t m_pid = -1;
    int m_fd = -1;
    QByteArray m_output;
};

} // namespace kv::test
