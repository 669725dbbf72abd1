/*
 * Joins path, what and reason in a single arg() call, so a "%2" within a path stays literal.
 */
#include "platform/systemerror.h"

namespace kv::platform {

SystemError::SystemError(const QString &path, const QString &what, const QString &reason, Cause cause)
    : std::runtime_error(QStringLiteral("%1: %2: %3").arg(path, what, reason).toStdString()), m_path(path),
      m_what(what), m_reason(reason), m_cause(cause)
{
}

} // namespace kv::platform
