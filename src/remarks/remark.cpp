#include "remarks/remark.h"

#include "log/positions.h"
#include "remarks/direction.h"

#include <initializer_list>

namespace kv {

namespace {

using namespace pos;

bool anySet(const CodeRow &record, std::initializer_list<int> positions)
{
    for (int p : positions) {
        if (record.isSet(p))
            return true;
    }
    return false;
}

// The direction text of the pad whose eight boxes begin at `firstNE`.
QString directionsFrom(const CodeRow &record, int firstNE)
{
    DirectionFlags flags{};
    for (int i = 0; i < CompassPoints; ++i)
        flags[static_cast<std::size_t>(i)] = record[firstNE + i];
    return direction(flags);
}

// The kinds of precipitation in the order they are listed.
struct Kind {
    int position;
    const char *word;
    enum Separator { Never, WhenWritten, AlwaysAnd } separator;
};
constexpr Kind kKinds[] = {
    {Freezing, " freezing", Kind::Never},
    {Drizzle, " drizzle", Kind::Never},
    {Rain, " rain", Kind::WhenWritten},
    {SnowFlakes, " snow flakes", Kind::WhenWritten},
    {SnowCrystals, " snow crystals", Kind::WhenWritten},
    {SnowGrains, " snow grains", Kind::WhenWritten},
    {IceCrystals, " ice crystals", Kind::WhenWritten},
    {IcePellets, " ice pellets", Kind::WhenWritten},
    {Hail, " hail", Kind::WhenWritten},
    {SmallHail, " small hail", Kind::AlwaysAnd},
};
constexpr int kKindCount = sizeof(kKinds) / sizeof(kKinds[0]);

QString precipitationPhrase(const CodeRow &record)
{
    QString phrase;
    if (record.isSet(Thunder)) {
        phrase = QStringLiteral("thunderstorm");
        if (record.isSet(ThunderInTheVicinity))
            phrase += QStringLiteral(" in the vicinity");
        if (record.isSet(HeavyThunder))
            phrase.prepend(QStringLiteral("heavy "));
    }
    if (record.isSet(AdjacentPrecipitation)) {
        if (record.isSet(Thunder))
            phrase += QStringLiteral(" and ");
        phrase += QStringLiteral("adjacent precipitation");
        if (record.isSet(NotReachingTheGround))
            phrase += QStringLiteral(" not reaching the ground,");
        if (record.isSet(Over8km))
            phrase += QStringLiteral(" over 8km,");
        if (record.isSet(Over5UpTo8km))
            phrase += QStringLiteral(" over 5 up to 8km,");
        if (record.isSet(UpTo5km))
            phrase += QStringLiteral(" up to 5km,");
    }
    if (record.isSet(Precipitation)) {
        if (record.isSet(Thunder))
            phrase += QStringLiteral(" with ");
        if (record.isSet(Slight))
            phrase += QStringLiteral("slight");
        if (record.isSet(Moderate))
            phrase += QStringLiteral("moderate");
        if (record.isSet(Heavy)) {
            const bool solidOrRain =
                anySet(record, {Rain, SnowFlakes, SnowCrystals, SnowGrains, IcePellets, Hail, SmallHail});
            if (solidOrRain)
                phrase += QStringLiteral("heavy");
            else if (anySet(record, {Drizzle, IceCrystals}))
                phrase += QStringLiteral("dence");
        }
        if (record.isSet(Violent))
            phrase += QStringLiteral("violent");

        bool written = false;
        for (int k = 0; k < kKindCount; ++k) {
            const Kind &kind = kKinds[k];
            if (!record.isSet(kind.position))
                continue;
            if (kind.separator != Kind::Never && written) {
                bool laterKindSet = false;
                for (int later = k + 1; later < kKindCount; ++later)
                    laterKindSet = laterKindSet || record.isSet(kKinds[later].position);
                const bool useAnd = kind.separator == Kind::AlwaysAnd || !laterKindSet;
                phrase += useAnd ? QStringLiteral(" and") : QStringLiteral(",");
            }
            phrase += QLatin1String(kind.word);
            written = true;
        }
        if (record.isSet(Showers))
            phrase += QStringLiteral(" showers");
    }
    if (record.isSet(Lightning)) {
        if (record.isSet(Precipitation) || record.isSet(AdjacentPrecipitation))
            phrase += QStringLiteral(" and ");
        phrase += QStringLiteral("lightning");
    }
    if (record.isSet(Lightning) || record.isSet(AdjacentPrecipitation) ||
        (record.isSet(Thunder) && !record.isSet(Precipitation))) {
        const QString directions = directionsFrom(record, ThunderDirectionNE);
        if (!record.isClear(Overhead))
            phrase += QStringLiteral(" overhead");
        else
            phrase += QStringLiteral(" to ") + directions;
    }
    return phrase;
}

// Dust or sand raised by wind, low drifting or blowing, perhaps in the vicinity.
void windRaised(const CodeRow &record, const char *what, QString &phrase)
{
    if (record.isSet(Blowing)) {
        phrase = QStringLiteral("blowing ");
        if (record.isSet(StormSlight))
            phrase.prepend(QStringLiteral("slight "));
        if (record.isSet(StormModerate))
            phrase.prepend(QStringLiteral("moderate "));
        if (record.isSet(StormSevere))
            phrase.prepend(QStringLiteral("severe "));
    } else {
        phrase = QStringLiteral("low drifting ");
    }
    phrase += QLatin1String(what);
    if (record.isSet(ObscurationInTheVicinity))
        phrase = QStringLiteral("adjacent ") + phrase + QStringLiteral(" to ");
}

QString obscurationPhrase(const CodeRow &record)
{
    QString phrase;
    if (record.isSet(Mist))
        phrase = QStringLiteral("mist");
    if (record.isSet(ShallowFog)) {
        phrase = QStringLiteral("shallow fog");
        phrase += record.isSet(MoreOrLessContinuous) ? QStringLiteral(", more or less continuous")
                                                     : QStringLiteral(" patches");
    }
    if (record.isSet(FogInTheVicinity)) {
        phrase = QStringLiteral("adjacent ");
        if (record.isSet(IceFog))
            phrase += QStringLiteral("ice ");
        phrase += QStringLiteral("fog to ");
    }
    if (record.isSet(FogPatches)) {
        if (record.isSet(IceFog))
            phrase = QStringLiteral("ice ");
        if (record.isSet(Partial))
            phrase = QStringLiteral("partial ") + phrase + QStringLiteral("fog ");
        else
            phrase += QStringLiteral("fog patches ");
        phrase += QStringLiteral("to ");
    }
    if (record.isSet(Fog)) {
        if (record.isSet(IceFog))
            phrase += QStringLiteral(" ice");
        phrase += QStringLiteral(" fog");
        if (record.isSet(DepositingRime))
            phrase += QStringLiteral(" depositing rime");
    }
    if (record.isSet(Smoke)) {
        phrase = QStringLiteral("smoke");
        if (record.isSet(VolcanicAsh))
            phrase = QStringLiteral("volcanic ash");
    }
    if (record.isSet(Haze))
        phrase = QStringLiteral("haze");
    if (record.isSet(DustInSuspension))
        phrase = QStringLiteral("widespread dust in suspension");
    if (record.isSet(Dust))
        windRaised(record, "dust", phrase);
    if (record.isSet(Sand))
        windRaised(record, "sand", phrase);
    if (record.isSet(ObscurationInTheVicinity) && record.isSet(Duststorm))
        phrase = QStringLiteral("adjacent duststorm to ");
    if (record.isSet(ObscurationInTheVicinity) && record.isSet(Sandstorm))
        phrase = QStringLiteral("adjacent sandstorm to ");
    if (anySet(record, {BlowingSnow, Sandstorm, Duststorm, DriftingSnow})) {
        if (record.isSet(StormSlight))
            phrase = QStringLiteral("slight ");
        if (record.isSet(StormModerate))
            phrase = QStringLiteral("moderate ");
        if (record.isSet(StormSevere))
            phrase = anySet(record, {BlowingSnow, DriftingSnow}) ? QStringLiteral("heavy ")
                                                                  : QStringLiteral("severe ");
    }
    if (!record.isSet(ObscurationInTheVicinity)) {
        if (record.isSet(Duststorm))
            phrase += QStringLiteral("duststorm");
        if (record.isSet(Sandstorm))
            phrase += QStringLiteral("sandstorm");
    }
    if (anySet(record, {Sandstorm, Duststorm, Fog})) {
        if (record.isSet(VisUnchanged))
            phrase += QStringLiteral(", vis.unchanged");
        if (record.isSet(VisIncreasing))
            phrase += QStringLiteral(", vis.increasing");
        if (record.isSet(VisDecreasing))
            phrase += QStringLiteral(", vis.decreasing");
        if (record.isSet(SkyObscured))
            phrase += QStringLiteral(", sky obscured");
    }
    if (record.isSet(DriftingSnow))
        phrase += QStringLiteral("drifting snow");
    if (record.isSet(BlowingSnow)) {
        phrase += QStringLiteral("blowing snow");
        if (record.isSet(ObscurationInTheVicinity))
            phrase = QStringLiteral("adjacent ") + phrase + QStringLiteral(" to ");
    }
    if (anySet(record, {ObscurationInTheVicinity, FogPatches, FogInTheVicinity}))
        phrase += directionsFrom(record, ObscurationDirectionNE);
    if ((anySet(record, {Dust, Sand}) && record.isSet(Blowing)) ||
        anySet(record, {Haze, Smoke, DustInSuspension, BlowingSnow, Mist})) {
        if (record.isClear(VisBelow1km) && record.isSet(VisUpTo5km))
            phrase += QStringLiteral(", vis.<=5km");
        if (record.isSet(VisBelow1km))
            phrase += QStringLiteral(", vis.<1km");
    }
    return phrase;
}

QString otherPhrase(const CodeRow &record)
{
    QString phrase;
    if (record.isSet(DustWhirl)) {
        phrase = QStringLiteral("dust/sand wirl");
        if (record.isSet(WellDeveloped))
            phrase += QStringLiteral(" well developed");
    }
    if (record.isSet(FunnelCloud)) {
        phrase = QStringLiteral("funnel cloud");
        if (record.isSet(WellDeveloped))
            phrase += QStringLiteral(" well developed");
    }
    if (record.isSet(Squall))
        phrase = QStringLiteral("squall");
    if (record.isSet(OtherInTheVicinity)) {
        phrase = QStringLiteral("adjacent ") + phrase + QStringLiteral(" to ");
        phrase += directionsFrom(record, OtherDirectionNE);
    }
    if (record.isSet(ObservationInterrupted))
        phrase = QStringLiteral("obesvation interrupted");
    return phrase;
}

} // namespace

QString remarkOf(const PanelState &panel)
{
    QString remark;
    for (const QString &phrase : {precipitationPhrase(panel), obscurationPhrase(panel), otherPhrase(panel)}) {
        if (phrase.isEmpty())
            continue;
        if (!remark.isEmpty())
            remark += QStringLiteral(" ; ");
        remark += phrase;
    }
    return remark.isEmpty() ? QStringLiteral("nil") : remark;
}

} // namespace kv
