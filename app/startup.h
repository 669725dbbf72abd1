#pragma once

#include "lock/datadirlock.h"

#include <memory>

namespace kv {

class DayStore;
class Messages;

// Before the entry window opens: the data directory must be there, and no
// other program may be writing its day files. Returns the data directory's
// lock, to be held for the whole run, which from then on guards every save
// of the store (a lock file that was taken over is said on stderr); or,
// after telling the observer why in a failure box, nothing, and the program
// ends without touching a file. Another holder is waited for up to
// `waitMs`: the report tool holds the lock only for its own short run.
std::shared_ptr<DataDirLock> claimDataDir(DayStore &store, Messages &messages, int waitMs = 500);

} // namespace kv
