#pragma once

#include "platform/systemerror.h"

#include <QString>

namespace kv::platform {

// The system's words for an errno value.
QString systemReason(int error);

// Which of the failures a room words apart an errno value is.
SystemError::Cause causeOf(int error);

// Throws SystemError for the file at `path`: what could not be done, and
// the system's reason for `error` (an errno value).
[[noreturn]] void fail(const QString &path, const QString &what, int error);

// What a file that is not a regular file is, in words ("a FIFO").
QString whatItIs(unsigned int mode);

} // namespace kv::platform
