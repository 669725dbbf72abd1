#include "codes/pastweather.h"

#include "codes/condition.h"

#include <algorithm>
#include <vector>

namespace kv {

namespace {

// Code table 4561 as the station applies it: per W figure the present
// weather figures after which its window begins 11 or 61 minutes before the
// slot (else 1 minute), and when a record of the window shows it. The hit
// conditions name positions by number: 14 Thunder, 41 Showers,
// 44 SnowFlakes, 38 SnowCrystals, 43 Rain, 42 Drizzle, 19 FogPatches,
// 20 Fog, 90 VisBelow1km, 27 Duststorm, 28 Sandstorm, 30 BlowingSnow,
// 51 ObservationInterrupted.
struct PastFigureText {
    int figure;
    const char *start11;
    const char *start61;
    const char *hit;
};

const PastFigureText kPastFigures[] = {
    {9, "17, 95, 96, 97, 98, 99", "29, 91, 92, 93, 94", "14"},
    {8, "80..90", "25, 26, 27", "41, no 14"},
    {7, "68..75, 78", "22", "(44 or 38), no 41, no 14"},
    {6, "58..67", "21, 23", "43, no 41, no 14"},
    {5, "50..59", "20", "42, no 41, no 14"},
    {4, "41..49", "28", "(19 or 20 or 90)"},
    {3, "30..35, 38, 39, 98", "", "(27 or 28 or 30)"},
    {2, "", "", "51"},
};

struct PastFigure {
    int figure;
    std::vector<int> start11;
    std::vector<int> start61;
    Condition hit;
};

const std::vector<PastFigure> &pastFigures()
{
    static const std::vector<PastFigure> figures = [] {
        std::vector<PastFigure> built;
        for (const PastFigureText &text : kPastFigures)
            built.push_back({text.figure, parseFigureList(text.start11), parseFigureList(text.start61),
                             Condition::parse(text.hit)});
        return built;
    }();
    return figures;
}

bool contains(const std::vector<int> &figures, int figure)
{
    return std::find(figures.begin(), figures.end(), figure) != figures.end();
}

int pastStart(const PastFigure &past, int wwMain)
{
    if (contains(past.start11, wwMain))
        return 11;
    if (contains(past.start61, wwMain))
        return 61;
    return 1;
}

} // namespace

bool isSynopticSlot(int slotMinute)
{
    return slotMinute % 180 == 0;
}

namespace {

// The period of the reports at 00, 06, 12 and 18 UTC; the others cover 180.
constexpr int kLongestPastPeriod = 360;
// The 00 UTC report's period is the furthest any window reaches into the
// day before; a load keeps that much of it.
static_assert(kMinutesPerDay - kLongestPastPeriod >= kDayBeforeKeptFrom);

} // namespace

int pastPeriod(int slotMinute)
{
    return slotMinute % kLongestPastPeriod == 0 ? kLongestPastPeriod : 180;
}

PastWeather pastWeather(const IndexedDay &logs, int slotMinute, int wwMain, PastWeatherWindows &scratch)
{
    const int period = pastPeriod(slotMinute);
    // The figures share at most three windows (starting 1, 11 or 61 minutes
    // before the slot); each is gathered once.
    bool gathered[3] = {false, false, false};

    PastWeather past;
    for (const PastFigure &figure : pastFigures()) {
        const int start = pastStart(figure, wwMain);
        const int which = start == 1 ? 0 : start == 11 ? 1 : 2;
        RecentRows &rows = scratch.rows[which];
        if (!gathered[which]) {
            gatherSynopWindow(logs, slotMinute, start, period, rows);
            gathered[which] = true;
        }

        const auto hits = std::count_if(rows.begin(), rows.end(),
                                        [&](const WindowRow &row) { return figure.hit.holds(*row.bits); });
        if (hits == 0)
            continue;
        const bool throughout = hits == static_cast<std::ptrdiff_t>(rows.size());
        if (past.w1 == 0) {
            past.w1 = figure.figure;
            if (throughout)
                past.w2 = figure.figure;
        } else if (past.w2 == 0 && figure.figure != past.w1) {
            past.w2 = figure.figure;
        }
    }
    return past;
}

} // namespace kv
