#pragma once

#include "codes/metarpresent.h"
#include "codes/metarrecent.h"
#include "codes/pastweather.h"
#include "codes/wwchoice.h"
#include "record/clock.h"
#include "store/daylog.h"

#include <QString>
#include <vector>

namespace kv {

// One half-hour row of the METAR list.
struct MetarSlot {
    int minute = 0; // slot minute of the UTC day, 0..1440
    QString time;   // "06:30 "
    MetarPresentWeather present;
    MetarRecentWeather recent;
};

// One half-hour row of the SYNOP list, with the figures behind its texts.
struct SynopSlot {
    int minute = 0;
    QString time;                // "08  06:00  "
    std::vector<int> candidates; // every ww figure the slot supports
    WwChoice ww;
    PastWeather past;
    QString wwText;          // 3 characters
    QString pastWeatherText; // W1W2, 5 characters
    QString additionalText;  // 960ww, 5 characters
};

using MetarTable = std::vector<MetarSlot>;
using SynopTable = std::vector<SynopSlot>;

struct CodesTables {
    MetarTable metar;
    SynopTable synop;
};

// The METAR and SYNOP groups of every half hour of the loaded day: the whole
// day 00:00..24:00 for a past date, up to the next half-hour mark after the
// clock's time for today.
CodesTables makeCodes(const LoadedDay &loaded, const Clock &clock);

} // namespace kv
