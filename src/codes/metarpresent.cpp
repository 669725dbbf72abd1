#include "codes/metarpresent.h"

namespace kv {

namespace {

bool is1(const CodeRow &s, int p) { return s[p] == 1; }
bool is0(const CodeRow &s, int p) { return s[p] == 0; }

constexpr int kMaxPrecipitationGroup = 9;

// Precipitation at or near the station, with the intensity and descriptor
// before the kinds; the kinds follow in the METAR's fixed order, whatever
// order the observer chose them in.
QString precipitationAtStation(const CodeRow &s)
{
    QString prefix;
    if (is1(s, 52))
        prefix = QStringLiteral("VC");
    if (is1(s, 8))
        prefix = QStringLiteral("-");
    if (is1(s, 10) || is1(s, 11))
        prefix = QStringLiteral("+");

    QString descriptor;
    if (is1(s, 41))
        descriptor = QStringLiteral("SH");
    if (is1(s, 50))
        descriptor = QStringLiteral("FZ"); // freezing replaces showers
    if (is1(s, 14)) {
        if (descriptor == QLatin1String("SH"))
            descriptor = QStringLiteral("TS");
        else if (descriptor == QLatin1String("FZ"))
            descriptor = QStringLiteral("TSFZ");
        else if (descriptor.isEmpty())
            descriptor = QStringLiteral("TS");
    }

    QString group = prefix + descriptor;
    if (is1(s, 48))
        group += QStringLiteral("GR");
    if (is1(s, 49))
        group += QStringLiteral("GS");
    if (is1(s, 47))
        group += QStringLiteral("PL");
    if (is1(s, 45))
        group += QStringLiteral("SG");
    if (is1(s, 44) || is1(s, 38))
        group += QStringLiteral("SN");
    if (is1(s, 46))
        group += QStringLiteral("IC");
    if (is1(s, 43))
        group += QStringLiteral("RA");
    if (is1(s, 42))
        group += QStringLiteral("DZ");
    return group;
}

// Showers within 8 km, with thunder at or near the station.
QString showersInVicinity(const CodeRow &s)
{
    if (is0(s, 14))
        return QStringLiteral("VCSH");
    if (is1(s, 14))
        return QStringLiteral("VCSH ") + (is1(s, 52) ? QStringLiteral("VCTS") : QStringLiteral("TS"));
    return {};
}

// The storms and blowing phenomena that can be reported in the vicinity.
bool reportableInVicinity(const QString &group)
{
    return group == QLatin1String("BLDU") || group == QLatin1String("BLSA") || group == QLatin1String("DS") ||
           group == QLatin1String("SS") || group == QLatin1String("BLSN");
}

} // namespace

QString metarPrecipitationGroup(const CodeRow &s)
{
    QString group;
    if (is0(s, 6) && is0(s, 7))
        group = precipitationAtStation(s);
    else if (is1(s, 6) || is1(s, 7))
        group = showersInVicinity(s);
    return group.left(kMaxPrecipitationGroup);
}

QString metarObscurationGroup(const CodeRow &s)
{
    QString qualifier;
    QString group;
    if (is1(s, 31))
        qualifier = QStringLiteral("-");
    if (is1(s, 33))
        qualifier = QStringLiteral("+");

    // Lithometeors and mist are reported only when they bring the
    // visibility down to 5 km.
    if (is1(s, 70)) {
        if (is1(s, 21))
            group = QStringLiteral("FU");
        if (is1(s, 64))
            group = QStringLiteral("VA");
        if (is1(s, 22))
            group = QStringLiteral("HZ");
        if (is1(s, 23))
            group = QStringLiteral("DU");
        if (is1(s, 24) && is1(s, 69))
            group = qualifier + QStringLiteral("BLDU");
        if (is1(s, 25) && is1(s, 69))
            group = qualifier + QStringLiteral("BLSA");
        if (is1(s, 16))
            group = QStringLiteral("BR");
    }
    if (is1(s, 24) && is0(s, 69))
        group = QStringLiteral("DRDU");
    if (is1(s, 25) && is0(s, 69))
        group = QStringLiteral("DRSA");
    if (is1(s, 27))
        group = qualifier + QStringLiteral("DS");
    if (is1(s, 28))
        group = qualifier + QStringLiteral("SS");
    if (is1(s, 29))
        group = qualifier + QStringLiteral("DRSN");
    if (is1(s, 30))
        group = qualifier + QStringLiteral("BLSN");

    // A storm or blowing phenomenon in the vicinity carries "VC" in place of
    // an intensity.
    if (is1(s, 89)) {
        QString plain = group;
        if (plain.startsWith(QLatin1Char('-')) || plain.startsWith(QLatin1Char('+')))
            plain.remove(0, 1);
        if (reportableInVicinity(plain))
            group = QStringLiteral("VC") + plain;
    }

    // Fog: its descriptor takes the qualifier's place.
    if (is1(s, 18))
        qualifier = QStringLiteral("VC");
    if (is1(s, 19))
        qualifier = QStringLiteral("BC");
    if (is1(s, 65))
        qualifier = QStringLiteral("PR");
    if (is1(s, 17))
        qualifier = QStringLiteral("MI");
    if (is1(s, 17) || is1(s, 18) || is1(s, 19) || is1(s, 20))
        group = qualifier + QStringLiteral("FG");

    // Ice fog at the station is freezing fog; near fog and patches keep
    // their own descriptors.
    if (is1(s, 20) && is1(s, 66) && group == QLatin1String("FG"))
        group = QStringLiteral("FZFG");
    return group;
}

QString metarOtherGroup(const CodeRow &s)
{
    QString group;
    if (is1(s, 87))
        group = QStringLiteral("VC");
    if (is1(s, 67))
        group = QStringLiteral("+");
    if (is1(s, 35))
        group += QStringLiteral("PO");
    if (is1(s, 36))
        group += QStringLiteral("FC");
    if (is1(s, 37))
        group += QStringLiteral("SQ");
    return group;
}

MetarPresentWeather metarPresentWeather(const CodeRow &state)
{
    return {metarPrecipitationGroup(state), metarObscurationGroup(state), metarOtherGroup(state)};
}

} // namespace kv
