#pragma once

// The write loop for the data directory's lock, until the lock moves into
// the platform layer; then this header goes.
#include "platform/posix/writeeverybyte.h"

namespace kv {
using platform::writeEveryByte;
} // namespace kv
