/*
 * Builds the METAR and SYNOP tables of a loaded day by walking two series of slot minutes over one
 * indexed log. For each slot it looks up the state, gathers a window of rows and hands both to the
 * rule functions, whose results become the slot's figures and texts. The window buffers are shared
 * by the slots, so these are made one after another.
 */
#include "codes/codestables.h"

#include "codes/recentwindows.h"
#include "codes/slottimes.h"
#include "codes/wwcandidates.h"

namespace kv {

namespace {

// The SYNOP hour window: the slot minute itself and the 60 minutes before.
constexpr int kHourWindowFirst = 0;
constexpr int kHourWindowLast = 60;

// Window buffers reused from slot to slot.
struct Scratch {
    RecentRows window;
    PastWeatherWindows past;
};

MetarSlot metarSlot(const IndexedDay &logs, int t, Scratch &scratch)
{
    MetarSlot slot;
    slot.minute = t;
    slot.time = metarTimeText(t);
    const WindowRow state = slotState(logs, t);
    slot.present = metarPresentWeather(*state.record);
    gatherMetarWindow(logs, t, scratch.window);
    slot.recent = metarRecentWeather(*state.record, scratch.window);
    return slot;
}

SynopSlot synopSlot(const IndexedDay &logs, int t, Scratch &scratch)
{
    SynopSlot slot;
    slot.minute = t;
    slot.time = synopTimeText(t);
    const WindowRow state = slotState(logs, t);
    gatherSynopWindow(logs, t, kHourWindowFirst, kHourWindowLast, scratch.window);
    slot.candidates = wwCandidates(state, scratch.window);

    // Past weather is worked out for synoptic slots only and needs the main ww, so the choice
    // comes first. In other slots slot.past keeps its defaults, which are still turned into text
    // below.
    const bool synoptic = isSynopticSlot(t);
    slot.ww = chooseWw(slot.candidates, synoptic);
    if (synoptic)
        slot.past = pastWeather(logs, t, slot.ww.main, scratch.past);

    slot.wwText = wwText(slot.ww.main) + QLatin1Char(' ');
    // One character each for W1 and W2 and three blanks fill the 5-character column.
    slot.pastWeatherText = wText(slot.past.w1) + wText(slot.past.w2) + QStringLiteral("   ");
    slot.additionalText = wwText(slot.ww.second) + QLatin1Char(' ') + wwText(slot.ww.third);
    return slot;
}

} // namespace

CodesTables makeCodes(const LoadedDay &loaded, const Clock &clock)
{
    const IndexedDay logs(loaded);
    const int span = slotSpan(loaded.date, clock);

    Scratch scratch;
    CodesTables tables;
    const std::vector<int> metarMinutes = slotMinutes(span, kMetarInterval, kMetarOffset);
    tables.metar.reserve(metarMinutes.size());
    for (int t : metarMinutes)
        tables.metar.push_back(metarSlot(logs, t, scratch));
    const std::vector<int> synopMinutes = slotMinutes(span, kSynopInterval, kSynopOffset);
    tables.synop.reserve(synopMinutes.size());
    for (int t : synopMinutes)
        tables.synop.push_back(synopSlot(logs, t, scratch));
    return tables;
}

} // namespace kv
