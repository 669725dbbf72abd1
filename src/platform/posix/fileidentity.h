#pragma once

#include "platform/filesystem.h"

#include <sys/stat.h>

namespace kv::platform {

// The identity the system gives the file `info` describes.
FileIdentity identityIn(const struct stat &info);

} // namespace kv::platform
