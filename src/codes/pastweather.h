#pragma once

#include "codes/recentwindows.h"

namespace kv {

// The past weather W1W2 of a synoptic slot (code table 4561); 0 is none.
struct PastWeather {
    int w1 = 0;
    int w2 = 0;
};

// A slot every three hours carries past weather and the 960ww groups.
bool isSynopticSlot(int slotMinute);

// Six hours at 00, 06, 12, 18 and 24 UTC, three hours at the others.
int pastPeriod(int slotMinute);

// The buffers of the (at most three) windows, kept from slot to slot.
struct PastWeatherWindows {
    RecentRows rows[3];
};

// Scans the period before a synoptic slot for the phenomena of W figures 9
// down to 2. W1 is the highest figure met, W2 the next lower one met, or W1
// again when its phenomenon held through the whole of its window. Each
// figure's window leaves out the last 10 or 60 minutes when the present
// weather `wwMain` already reports that phenomenon.
PastWeather pastWeather(const IndexedDay &logs, int slotMinute, int wwMain, PastWeatherWindows &scratch);

} // namespace kv
