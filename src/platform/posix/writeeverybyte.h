#pragma once

#include <QtGlobal>

namespace kv::platform {

// Writes all `size` bytes to the open file `fd`. A write may take only part
// of them (a signal, a nearly full disk); the rest follows until all are
// written or the system says why not. Returns 0, or the errno that stopped
// it: ENOSPC when the device takes nothing more and gives no reason.
int writeEveryByte(int fd, const char *bytes, qsizetype size);

} // namespace kv::platform
