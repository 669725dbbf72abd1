#pragma once

#include <QString>
#include <stdexcept>

namespace kv {

// The printer could not take the report: none installed, not ready, or the
// PDF file not writable. The message says which printer and what is wrong.
class PrintError : public std::runtime_error {
public:
    explicit PrintError(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace kv
