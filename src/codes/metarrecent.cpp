#include "codes/metarrecent.h"

#include <algorithm>
#include <initializer_list>

namespace kv {

namespace {

bool is0(const CodeRow &s, int p) { return s[p] == 0; }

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
    const PositionSet all = setOf(positions);
    return std::any_of(window.begin(), window.end(),
                       [&](const WindowRow &row) { return row.bits->ones.containsAll(all); });
}

// Some record of the window has one of the kinds at moderate or heavier
// intensity.
bool windowHasModerate(const RecentRows &window, std::initializer_list<int> kinds)
{
    const PositionSet moderateOrHeavier = setOf({9, 10, 11});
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

QString recentPrecipitation(const CodeRow &s, const RecentRows &window)
{
    QString text;
    if (is0(s, 50) && windowHas(window, {43, 50}))
        text = QStringLiteral("REFZRA");
    if (is0(s, 50) && windowHas(window, {42, 50})) {
        if (text == QLatin1String("REFZRA"))
            text = QStringLiteral("REFZRADZ");
        else if (text.isEmpty())
            text = QStringLiteral("REFZDZ");
    }

    QString phenomena;
    if (is0(s, 14) && windowHas(window, {14}))
        phenomena = QStringLiteral("TS");
    // Precipitation that still falls at moderate or heavier intensity is
    // not recent, whatever its kind.
    if (is0(s, 9) && is0(s, 10) && is0(s, 11)) {
        if (windowHasModerate(window, {48}))
            phenomena += QStringLiteral("GR");
        if (windowHasModerate(window, {49}))
            phenomena += QStringLiteral("GS");
        if (windowHasModerate(window, {47}))
            phenomena += QStringLiteral("PL");
        if (windowHasModerate(window, {44, 38}))
            phenomena += QStringLiteral("SN");
        if (windowHasModerate(window, {43}))
            phenomena += QStringLiteral("RA");
        if (windowHasModerate(window, {42}))
            phenomena += QStringLiteral("DZ");
    }
    phenomena.truncate(kMaxRecentPhenomena);
    if (!phenomena.isEmpty())
        appendGroup(text, QStringLiteral("RE") + phenomena);
    return text;
}

QString recentStorms(const CodeRow &s, const RecentRows &window)
{
    QString text;
    if (is0(s, 30) && (windowHas(window, {30, 32}) || windowHas(window, {30, 33})))
        text = QStringLiteral("REBLSN");
    QString phenomena;
    if (is0(s, 28) && windowHas(window, {28}))
        phenomena = QStringLiteral("SS");
    if (is0(s, 27) && windowHas(window, {27}))
        phenomena += QStringLiteral("DS");
    if (!phenomena.isEmpty())
        appendGroup(text, QStringLiteral("RE") + phenomena);
    if (is0(s, 64) && windowHas(window, {64}))
        appendGroup(text, QStringLiteral("REVA"));
    return text;
}

} // namespace

MetarRecentWeather metarRecentWeather(const CodeRow &state, const RecentRows &window)
{
    MetarRecentWeather recent;
    recent.precipitation = recentPrecipitation(state, window);
    recent.storms = recentStorms(state, window);
    if (is0(state, 36) && windowHas(window, {36}))
        recent.funnelCloud = QStringLiteral("REFC");
    return recent;
}

} // namespace kv
