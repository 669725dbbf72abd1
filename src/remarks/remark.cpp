#include "remarks/remark.h"

#include "remarks/direction.h"

#include <initializer_list>

namespace kv {

namespace {

// Looks at one record: s(n) is true when position n holds 1.
class Codes {
public:
    explicit Codes(const PanelState &panel) : m_panel(panel) {}
    bool operator()(int p) const { return m_panel[p] == 1; }
    bool zero(int p) const { return m_panel[p] == 0; }
    bool any(std::initializer_list<int> ps) const
    {
        for (int p : ps) {
            if ((*this)(p))
                return true;
        }
        return false;
    }
    QString directionsFrom(int first) const
    {
        DirectionFlags flags{};
        for (int i = 0; i < 8; ++i)
            flags[static_cast<std::size_t>(i)] = m_panel[first + i];
        return direction(flags);
    }

private:
    const PanelState &m_panel;
};

// The kinds of precipitation in the order they are listed.
struct Kind {
    int pos;
    const char *word;
    enum Separator { Never, WhenWritten, AlwaysAnd } separator;
};
constexpr Kind kKinds[] = {
    {50, " freezing", Kind::Never},       {42, " drizzle", Kind::Never},
    {43, " rain", Kind::WhenWritten},      {44, " snow flakes", Kind::WhenWritten},
    {38, " snow crystals", Kind::WhenWritten}, {45, " snow grains", Kind::WhenWritten},
    {46, " ice crystals", Kind::WhenWritten},  {47, " ice pellets", Kind::WhenWritten},
    {48, " hail", Kind::WhenWritten},      {49, " small hail", Kind::AlwaysAnd},
};
constexpr int kKindCount = sizeof(kKinds) / sizeof(kKinds[0]);

QString precipitationPhrase(const Codes &s)
{
    QString phrase;
    if (s(14)) {
        phrase = QStringLiteral("thunderstorm");
        if (s(52))
            phrase += QStringLiteral(" in the vicinity");
        if (s(53))
            phrase.prepend(QStringLiteral("heavy "));
    }
    if (s(2)) {
        if (s(14))
            phrase += QStringLiteral(" and ");
        phrase += QStringLiteral("adjacent precipitation");
        if (s(4))
            phrase += QStringLiteral(" not reaching the ground,");
        if (s(5))
            phrase += QStringLiteral(" over 8km,");
        if (s(6))
            phrase += QStringLiteral(" over 5 up to 8km,");
        if (s(7))
            phrase += QStringLiteral(" up to 5km,");
    }
    if (s(3)) {
        if (s(14))
            phrase += QStringLiteral(" with ");
        if (s(8))
            phrase += QStringLiteral("slight");
        if (s(9))
            phrase += QStringLiteral("moderate");
        if (s(10)) {
            const bool solidOrRain = s.any({43, 44, 38, 45, 47, 48, 49});
            if (solidOrRain)
                phrase += QStringLiteral("heavy");
            else if (s.any({42, 46}))
                phrase += QStringLiteral("dence");
        }
        if (s(11))
            phrase += QStringLiteral("violent");

        bool written = false;
        for (int k = 0; k < kKindCount; ++k) {
            const Kind &kind = kKinds[k];
            if (!s(kind.pos))
                continue;
            if (kind.separator != Kind::Never && written) {
                bool laterKindSet = false;
                for (int later = k + 1; later < kKindCount; ++later)
                    laterKindSet = laterKindSet || s(kKinds[later].pos);
                const bool useAnd = kind.separator == Kind::AlwaysAnd || !laterKindSet;
                phrase += useAnd ? QStringLiteral(" and") : QStringLiteral(",");
            }
            phrase += QLatin1String(kind.word);
            written = true;
        }
        if (s(41))
            phrase += QStringLiteral(" showers");
    }
    if (s(13)) {
        if (s(3) || s(2))
            phrase += QStringLiteral(" and ");
        phrase += QStringLiteral("lightning");
    }
    if (s(13) || s(2) || (s(14) && !s(3))) {
        const QString directions = s.directionsFrom(54);
        if (!s.zero(62))
            phrase += QStringLiteral(" overhead");
        else
            phrase += QStringLiteral(" to ") + directions;
    }
    return phrase;
}

// Dust (24) or sand (25) raised by wind, in the vicinity with 89.
void windRaised(const Codes &s, const char *what, QString &phrase)
{
    if (s(69)) {
        phrase = QStringLiteral("blowing ");
        if (s(31))
            phrase.prepend(QStringLiteral("slight "));
        if (s(32))
            phrase.prepend(QStringLiteral("moderate "));
        if (s(33))
            phrase.prepend(QStringLiteral("severe "));
    } else {
        phrase = QStringLiteral("low drifting ");
    }
    phrase += QLatin1String(what);
    if (s(89))
        phrase = QStringLiteral("adjacent ") + phrase + QStringLiteral(" to ");
}

QString obscurationPhrase(const Codes &s)
{
    QString phrase;
    if (s(16))
        phrase = QStringLiteral("mist");
    if (s(17)) {
        phrase = QStringLiteral("shallow fog");
        phrase += s(63) ? QStringLiteral(", more or less continuous") : QStringLiteral(" patches");
    }
    if (s(18)) {
        phrase = QStringLiteral("adjacent ");
        if (s(66))
            phrase += QStringLiteral("ice ");
        phrase += QStringLiteral("fog to ");
    }
    if (s(19)) {
        if (s(66))
            phrase = QStringLiteral("ice ");
        if (s(65))
            phrase = QStringLiteral("partial ") + phrase + QStringLiteral("fog ");
        else
            phrase += QStringLiteral("fog patches ");
        phrase += QStringLiteral("to ");
    }
    if (s(20)) {
        if (s(66))
            phrase += QStringLiteral(" ice");
        phrase += QStringLiteral(" fog");
        if (s(68))
            phrase += QStringLiteral(" depositing rime");
    }
    if (s(21)) {
        phrase = QStringLiteral("smoke");
        if (s(64))
            phrase = QStringLiteral("volcanic ash");
    }
    if (s(22))
        phrase = QStringLiteral("haze");
    if (s(23))
        phrase = QStringLiteral("widespread dust in suspension");
    if (s(24))
        windRaised(s, "dust", phrase);
    if (s(25))
        windRaised(s, "sand", phrase);
    if (s(89) && s(27))
        phrase = QStringLiteral("adjacent duststorm to ");
    if (s(89) && s(28))
        phrase = QStringLiteral("adjacent sandstorm to ");
    if (s.any({30, 28, 27, 29})) {
        if (s(31))
            phrase = QStringLiteral("slight ");
        if (s(32))
            phrase = QStringLiteral("moderate ");
        if (s(33))
            phrase = s.any({30, 29}) ? QStringLiteral("heavy ") : QStringLiteral("severe ");
    }
    if (!s(89)) {
        if (s(27))
            phrase += QStringLiteral("duststorm");
        if (s(28))
            phrase += QStringLiteral("sandstorm");
    }
    if (s.any({28, 27, 20})) {
        if (s(39))
            phrase += QStringLiteral(", vis.unchanged");
        if (s(26))
            phrase += QStringLiteral(", vis.increasing");
        if (s(40))
            phrase += QStringLiteral(", vis.decreasing");
        if (s(88))
            phrase += QStringLiteral(", sky obscured");
    }
    if (s(29))
        phrase += QStringLiteral("drifting snow");
    if (s(30)) {
        phrase += QStringLiteral("blowing snow");
        if (s(89))
            phrase = QStringLiteral("adjacent ") + phrase + QStringLiteral(" to ");
    }
    if (s(89) || s(19) || s(18))
        phrase += s.directionsFrom(71);
    if ((s.any({24, 25}) && s(69)) || s.any({22, 21, 23, 30, 16})) {
        if (s.zero(90) && s(70))
            phrase += QStringLiteral(", vis.<=5km");
        if (s(90))
            phrase += QStringLiteral(", vis.<1km");
    }
    return phrase;
}

QString otherPhrase(const Codes &s)
{
    QString phrase;
    if (s(35)) {
        phrase = QStringLiteral("dust/sand wirl");
        if (s(67))
            phrase += QStringLiteral(" well developed");
    }
    if (s(36)) {
        phrase = QStringLiteral("funnel cloud");
        if (s(67))
            phrase += QStringLiteral(" well developed");
    }
    if (s(37))
        phrase = QStringLiteral("squall");
    if (s(87)) {
        phrase = QStringLiteral("adjacent ") + phrase + QStringLiteral(" to ");
        phrase += s.directionsFrom(79);
    }
    if (s(51))
        phrase = QStringLiteral("obesvation interrupted");
    return phrase;
}

} // namespace

QString remarkOf(const PanelState &panel)
{
    const Codes s(panel);
    QString remark;
    for (const QString &phrase : {precipitationPhrase(s), obscurationPhrase(s), otherPhrase(s)}) {
        if (phrase.isEmpty())
            continue;
        if (!remark.isEmpty())
            remark += QStringLiteral(" ; ");
        remark += phrase;
    }
    return remark.isEmpty() ? QStringLiteral("nil") : remark;
}

} // namespace kv
