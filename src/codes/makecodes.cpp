/*
 * Builds the METAR and SYNOP tables of a loaded day, one entry per half-hour slot. makecodes
 * indexes the selected day and the day before once, then hands that index to a builder for each
 * slot minute. The builder takes the state in force at the slot and a window of records leading up
 * to it, and turns them into the texts of the groups.
 */
#include "codes/makecodes.h"

#include "codes/recentwindows.h"
#include "codes/slottimes.h"
#include "codes/wwcandidates.h"

namespace kv {

namespace {

// The SYNOP hour window: the slot minute itself and the 60 minutes before.
constexpr int kHourWindowFirst = 0;
constexpr int kHourWindowLast = 60;

MetarSlot metarSlot(const IndexedDay &logs, int t)
{
    MetarSlot slot;
    slot.minute = t;
    slot.time = metarTimeText(t);
    const WindowRow state = slotState(logs, t);
    slot.present = metarPresentWeather(*state.record);
    slot.recent = metarRecentWeather(*state.record, metarWindow(logs, t));
    return slot;
}

SynopSlot synopSlot(const IndexedDay &logs, int t)
{
    SynopSlot slot;
    slot.minute = t;
    slot.time = synopTimeText(t);
    const WindowRow state = slotState(logs, t);
    slot.candidates = wwCandidates(state, synopWindow(logs, t, kHourWindowFirst, kHourWindowLast));

    const bool synoptic = isSynopticSlot(t);
    // The main figure must be chosen first, because pastWeather picks its windows by it: with 95,
    // the window of W figure 9 starts 11 minutes before the slot instead of 1.
    slot.ww = chooseWw(slot.candidates, synoptic);
    if (synoptic)
        slot.past = pastWeather(logs, t, slot.ww.main);

    slot.wwText = wwText(slot.ww.main) + QLatin1Char(' ');
    slot.pastWeatherText = wText(slot.past.w1) + wText(slot.past.w2) + QStringLiteral("   ");
    slot.additionalText = wwText(slot.ww.second) + QLatin1Char(' ') + wwText(slot.ww.third);
    return slot;
}

} // namespace

CodesTables makecodes(const LoadedDay &loaded, const Clock &clock)
{
    const IndexedDay logs(loaded);
    const int span = slotSpan(loaded.date, clock);

    CodesTables tables;
    for (int t : slotMinutes(span, kMetarInterval, kMetarOffset))
        tables.metar.push_back(metarSlot(logs, t));
    for (int t : slotMinutes(span, kSynopInterval, kSynopOffset))
        tables.synop.push_back(synopSlot(logs, t));
    return tables;
}

} // namespace kv
