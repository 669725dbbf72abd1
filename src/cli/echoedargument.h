#pragma once

#include <QString>

namespace kv {

// An argument as a message shows it back: whole up to 200 characters, a
// longer one cut to its first 197 and "...", so that a pasted megabyte
// does not bury the message.
QString echoedArgument(const QString &argument);

} // namespace kv
