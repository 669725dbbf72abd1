#pragma once

#include "codes/minuteindex.h"

#include <QString>

namespace kv {

// The METAR recent-weather groups REw'w': what the 30 minutes before a slot
// reported and the slot time no longer reports in the same way.
struct MetarRecentWeather {
    QString precipitation; // freezing precipitation, thunderstorm, precipitation
    QString storms;        // blowing snow, sandstorm and duststorm, volcanic ash
    QString funnelCloud;   // "REFC"
};

MetarRecentWeather metarRecentWeather(const CodeRow &state, const RecentRows &window);

} // namespace kv
