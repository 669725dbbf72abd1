/*
 * Keeps the message as UTF-8 for what() and as QString.
 */
#include "print/printerror.h"

namespace kv {

PrintError::PrintError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message)
{
}

} // namespace kv
