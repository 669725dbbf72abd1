#pragma once

#include <QString>
#include <stdexcept>

namespace kv {

// A failed load or save of the observation log. The message names the file
// (and the line, for a damaged record) and says what is wrong, in words an
// observer can act on. The core only raises it; the window or the tool
// decides what to do.
class LogError : public std::runtime_error {
public:
    explicit LogError(const QString &message);

    QString message() const { return m_message; }

    // "<file> line <n>: <what>" for a damaged line of a day file.
    static LogError atLine(const QString &filePath, int line, const QString &what);
    // "<file>: <what>" for a file that cannot be created, opened or written.
    static LogError inFile(const QString &filePath, const QString &what);

private:
    QString m_message;
};

} // namespace kv
