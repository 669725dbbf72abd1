#include "codes/metarpresent.h"

#include "record/positions.h"

#include <QStringList>

namespace kv {

namespace {

using namespace pos;

constexpr int kMaxPrecipitationGroup = 9;

// Precipitation at or near the station, with the intensity and descriptor
// before the kinds; the kinds follow in the METAR's fixed order, whatever
// order the observer chose them in. Returned as its abbreviations, so that
// the group can be cut between them.
QStringList precipitationAtStation(const CodeRow &state)
{
    QString prefix;
    if (state.isSet(ThunderInTheVicinity))
        prefix = QStringLiteral("VC");
    if (state.isSet(Slight))
        prefix = QStringLiteral("-");
    if (state.isSet(Heavy) || state.isSet(Violent))
        prefix = QStringLiteral("+");

    QString descriptor;
    if (state.isSet(Showers))
        descriptor = QStringLiteral("SH");
    if (state.isSet(Freezing))
        descriptor = QStringLiteral("FZ"); // freezing replaces showers
    if (state.isSet(Thunder)) {
        if (descriptor == QLatin1String("SH"))
            descriptor = QStringLiteral("TS");
        else if (descriptor == QLatin1String("FZ"))
            descriptor = QStringLiteral("TSFZ");
        else if (descriptor.isEmpty())
            descriptor = QStringLiteral("TS");
    }

    QStringList parts = {prefix + descriptor};
    const auto appendKind = [&](bool present, const char *letters) {
        if (present)
            parts << QLatin1String(letters);
    };
    appendKind(state.isSet(Hail), "GR");
    appendKind(state.isSet(SmallHail), "GS");
    appendKind(state.isSet(IcePellets), "PL");
    appendKind(state.isSet(SnowGrains), "SG");
    appendKind(state.isSet(SnowFlakes) || state.isSet(SnowCrystals), "SN");
    appendKind(state.isSet(IceCrystals), "IC");
    appendKind(state.isSet(Rain), "RA");
    appendKind(state.isSet(Drizzle), "DZ");
    return parts;
}

// Showers within 8 km, with thunder at or near the station; the blank
// belongs to the thunderstorm group that follows it.
QStringList showersInVicinity(const CodeRow &state)
{
    if (state.isClear(Thunder))
        return {QStringLiteral("VCSH")};
    if (state.isSet(Thunder))
        return {QStringLiteral("VCSH"),
                state.isSet(ThunderInTheVicinity) ? QStringLiteral(" VCTS") : QStringLiteral(" TS")};
    return {};
}

// The group within its 9 characters, ending on the last whole abbreviation
// that fits: half an abbreviation is read by no decoder.
QString withinLimit(const QStringList &parts)
{
    QString group;
    for (const QString &part : parts) {
        if (group.size() + part.size() > kMaxPrecipitationGroup)
            break;
        group += part;
    }
    return group;
}

// The storms and blowing phenomena that can be reported in the vicinity.
bool reportableInVicinity(const QString &group)
{
    return group == QLatin1String("BLDU") || group == QLatin1String("BLSA") || group == QLatin1String("DS") ||
           group == QLatin1String("SS") || group == QLatin1String("BLSN");
}

} // namespace

QString metarPrecipitationGroup(const CodeRow &state)
{
    QStringList parts;
    if (state.isClear(Over5UpTo8km) && state.isClear(UpTo5km))
        parts = precipitationAtStation(state);
    else if (state.isSet(Over5UpTo8km) || state.isSet(UpTo5km))
        parts = showersInVicinity(state);
    return withinLimit(parts);
}

QString metarObscurationGroup(const CodeRow &state)
{
    QString qualifier;
    QString group;
    if (state.isSet(StormSlight))
        qualifier = QStringLiteral("-");
    if (state.isSet(StormSevere))
        qualifier = QStringLiteral("+");

    // Lithometeors and mist are reported only when they bring the
    // visibility down to 5 km.
    if (state.isSet(VisUpTo5km)) {
        if (state.isSet(Smoke))
            group = QStringLiteral("FU");
        if (state.isSet(VolcanicAsh))
            group = QStringLiteral("VA");
        if (state.isSet(Haze))
            group = QStringLiteral("HZ");
        if (state.isSet(DustInSuspension))
            group = QStringLiteral("DU");
        if (state.isSet(Dust) && state.isSet(Blowing))
            group = qualifier + QStringLiteral("BLDU");
        if (state.isSet(Sand) && state.isSet(Blowing))
            group = qualifier + QStringLiteral("BLSA");
        if (state.isSet(Mist))
            group = QStringLiteral("BR");
    }
    if (state.isSet(Dust) && state.isClear(Blowing))
        group = QStringLiteral("DRDU");
    if (state.isSet(Sand) && state.isClear(Blowing))
        group = QStringLiteral("DRSA");
    if (state.isSet(Duststorm))
        group = qualifier + QStringLiteral("DS");
    if (state.isSet(Sandstorm))
        group = qualifier + QStringLiteral("SS");
    if (state.isSet(DriftingSnow))
        group = qualifier + QStringLiteral("DRSN");
    if (state.isSet(BlowingSnow))
        group = qualifier + QStringLiteral("BLSN");

    // A storm or blowing phenomenon in the vicinity carries "VC" in place of
    // an intensity.
    if (state.isSet(ObscurationInTheVicinity)) {
        QString plain = group;
        if (plain.startsWith(QLatin1Char('-')) || plain.startsWith(QLatin1Char('+')))
            plain.remove(0, 1);
        if (reportableInVicinity(plain))
            group = QStringLiteral("VC") + plain;
    }

    // Fog: its descriptor takes the qualifier's place.
    if (state.isSet(FogInTheVicinity))
        qualifier = QStringLiteral("VC");
    if (state.isSet(FogPatches))
        qualifier = QStringLiteral("BC");
    if (state.isSet(Partial))
        qualifier = QStringLiteral("PR");
    if (state.isSet(ShallowFog))
        qualifier = QStringLiteral("MI");
    if (state.isSet(ShallowFog) || state.isSet(FogInTheVicinity) || state.isSet(FogPatches) || state.isSet(Fog))
        group = qualifier + QStringLiteral("FG");

    // Ice fog at the station is freezing fog; near fog and patches keep
    // their own descriptors.
    if (state.isSet(Fog) && state.isSet(IceFog) && group == QLatin1String("FG"))
        group = QStringLiteral("FZFG");
    return group;
}

QString metarOtherGroup(const CodeRow &state)
{
    QString group;
    if (state.isSet(OtherInTheVicinity))
        group = QStringLiteral("VC");
    if (state.isSet(WellDeveloped))
        group = QStringLiteral("+");
    if (state.isSet(DustWhirl))
        group += QStringLiteral("PO");
    if (state.isSet(FunnelCloud))
        group += QStringLiteral("FC");
    if (state.isSet(Squall))
        group += QStringLiteral("SQ");
    return group;
}

MetarPresentWeather metarPresentWeather(const CodeRow &state)
{
    return {metarPrecipitationGroup(state), metarObscurationGroup(state), metarOtherGroup(state)};
}

} // namespace kv
