#pragma once

#include <QString>
#include <stdexcept>

namespace kv::platform {

// A call to the operating system that failed on a file or a directory:
// which one, what could not be done, and the system's reason in its own
// words. The rooms above word it for their readers: the log as a LogError
// naming the file, the report tool in its own message.
class SystemError : public std::runtime_error {
public:
    // The failures a room words apart from the others.
    enum class Cause {
        Other,
        Missing,     // the file or directory did not exist
        ReadOnly,    // the file system is mounted read-only
        NotPermitted // this user may not do it
    };

    SystemError(const QString &path, const QString &what, const QString &reason, Cause cause = Cause::Other);

    // The file or directory the call was about.
    QString path() const { return m_path; }
    // "<what>: <reason>", as a message puts it after the file's name.
    QString problem() const { return m_what + QStringLiteral(": ") + m_reason; }
    // The system's reason alone ("No space left on device").
    QString reason() const { return m_reason; }
    Cause cause() const { return m_cause; }
    // The file or directory did not exist.
    bool missing() const { return m_cause == Cause::Missing; }

private:
    QString m_path;
    QString m_what;
    QString m_reason;
    Cause m_cause;
};

} // namespace kv::platform
