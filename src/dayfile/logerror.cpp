/*
 * Builds the error text once, kept both as the bytes of what() and as a QString.
 */
#include "dayfile/logerror.h"

#include <QDir>

namespace kv {

LogError::LogError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message)
{
}

LogError LogError::atLine(const QString &filePath, int line, const QString &what)
{
    return LogError(QStringLiteral("%1 line %2: %3").arg(QDir::toNativeSeparators(filePath)).arg(line).arg(what));
}

LogError LogError::inFile(const QString &filePath, const QString &what)
{
    // Both markers are filled in one pass, so a "%2" in the path stays.
    return LogError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(filePath), what));
}

} // namespace kv
