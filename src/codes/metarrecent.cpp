/*
 * Builds the recent-weather groups by comparing the codes in force at the slot with the records of
 * the window before it. metarRecentWeather passes the same state and window to both helpers and
 * tests the funnel cloud itself. A phenomenon is reported when a position is clear at the slot and
 * some window record shows it. The order of the window does not matter, and an empty window gives
 * empty groups.
 */
#include "codes/metarrecent.h"

#include "record/positions.h"

#include <algorithm>
#include <initializer_list>

namespace kv {

namespace {

using namespace pos;

PositionSet setOf(std::initializer_list<int> positions)
{
    PositionSet set;
    for (int p : positions)
        set.add(p);
    return set;
}

// Some record of the window has all of these positions at 1.
bool windowHas(const RecentRows &window, std::initializer_list<int> positions)
{
    // The positions must meet in one record: rain at one minute and freezing at another do not
    // make freezing rain.
    const PositionSet all = setOf(positions);
    return std::any_of(window.begin(), window.end(),
                       [&](const WindowRow &row) { return row.bits->ones.containsAll(all); });
}

// Some record of the window has one of the kinds at moderate or heavier
// intensity.
bool windowHasModerate(const RecentRows &window, std::initializer_list<int> kinds)
{
    // Intensity belongs to the record, not to a kind, so a heavy record with both rain and drizzle
    // counts for both.
    const PositionSet moderateOrHeavier = setOf({Moderate, Heavy, Violent});
    const PositionSet anyKind = setOf(kinds);
    return std::any_of(window.begin(), window.end(), [&](const WindowRow &row) {
        return row.bits->ones.meetsAny(moderateOrHeavier) && row.bits->ones.meetsAny(anyKind);
    });
}

void appendGroup(QString &text, const QString &group)
{
    if (!text.isEmpty())
        text += QLatin1Char(' ');
    text += group;
}

constexpr int kMaxRecentPhenomena = 6;

QString recentPrecipitation(const CodeRow &state, const RecentRows &window)
{
    QString text;
    if (state.isClear(Freezing) && windowHas(window, {Rain, Freezing}))
        text = QStringLiteral("REFZRA");
    // Rain and drizzle may come from different records; they still join in one group, REFZRADZ,
    // rather than forming two.
    if (state.isClear(Freezing) && windowHas(window, {Drizzle, Freezing})) {
        if (text == QLatin1String("REFZRA"))
            text = QStringLiteral("REFZRADZ");
        else if (text.isEmpty())
            text = QStringLiteral("REFZDZ");
    }

    QString phenomena;
    if (state.isClear(Thunder) && windowHas(window, {Thunder}))
        phenomena = QStringLiteral("TS");
    // Precipitation that still falls at moderate or heavier intensity is
    // not recent, whatever its kind.
    if (state.isClear(Moderate) && state.isClear(Heavy) && state.isClear(Violent)) {
        if (windowHasModerate(window, {Hail}))
            phenomena += QStringLiteral("GR");
        if (windowHasModerate(window, {SmallHail}))
            phenomena += QStringLiteral("GS");
        if (windowHasModerate(window, {IcePellets}))
            phenomena += QStringLiteral("PL");
        if (windowHasModerate(window, {SnowFlakes, SnowCrystals}))
            phenomena += QStringLiteral("SN");
        if (windowHasModerate(window, {Rain}))
            phenomena += QStringLiteral("RA");
        if (windowHasModerate(window, {Drizzle}))
            phenomena += QStringLiteral("DZ");
    }
    // Each abbreviation has two letters, so the cut keeps the first three whole, in the order
    // appended above: TSGRGSRA becomes TSGRGS. RE is added afterwards and does not count.
    phenomena.truncate(kMaxRecentPhenomena);
    // Moderate freezing rain also passes the plain rain test, so the text can read "REFZRA RERA".
    if (!phenomena.isEmpty())
        appendGroup(text, QStringLiteral("RE") + phenomena);
    return text;
}

QString recentStorms(const CodeRow &state, const RecentRows &window)
{
    QString text;
    // The storm intensity must stand in the same record as the blowing snow; StormSlight alone
    // does not qualify.
    if (state.isClear(BlowingSnow) &&
        (windowHas(window, {BlowingSnow, StormModerate}) || windowHas(window, {BlowingSnow, StormSevere})))
        text = QStringLiteral("REBLSN");
    QString phenomena;
    if (state.isClear(Sandstorm) && windowHas(window, {Sandstorm}))
        phenomena = QStringLiteral("SS");
    if (state.isClear(Duststorm) && windowHas(window, {Duststorm}))
        phenomena += QStringLiteral("DS");
    if (!phenomena.isEmpty())
        appendGroup(text, QStringLiteral("RE") + phenomena);
    if (state.isClear(VolcanicAsh) && windowHas(window, {VolcanicAsh}))
        appendGroup(text, QStringLiteral("REVA"));
    return text;
}

} // namespace

MetarRecentWeather metarRecentWeather(const CodeRow &state, const RecentRows &window)
{
    MetarRecentWeather recent;
    recent.precipitation = recentPrecipitation(state, window);
    recent.storms = recentStorms(state, window);
    if (state.isClear(FunnelCloud) && windowHas(window, {FunnelCloud}))
        recent.funnelCloud = QStringLiteral("REFC");
    return recent;
}

} // namespace kv
