#pragma once

#include "store/daylog.h"

namespace kv::fuzz {

// Runs every view the program derives from a loaded day, as the windows and
// printouts would after a load. This is the one place to add a derivation
// when it joins the core (the codes tables, the summary lines and file).
// Aborts when a derivation breaks what it promises.
void deriveViews(const DayStore &store, const LoadedDay &loaded);

} // namespace kv::fuzz
