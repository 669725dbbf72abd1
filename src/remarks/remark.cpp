/*
 * Turns the set positions of a code row into English words, in up to three phrases written one
 * after another at the end of a shared RemarkText. appendRemark marks where each phrase begins and
 * hands the row to one writer at a time. The writers pass their work on only through that buffer:
 * set() throws away the phrase so far, while append() and prepend() build around it, so the order
 * of the tests decides the wording. The text must depend on the row's codes alone, because the day
 * list reuses a remark for later rows with the same codes.
 */
#include "remarks/remark.h"

#include "record/positions.h"
#include "remarks/direction.h"
#include "remarks/remarktext.h"

#include <initializer_list>
#include <string_view>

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
void appendDirectionsFrom(const CodeRow &record, int firstNE, RemarkText &phrase)
{
    // The raw codes are copied, as appendDirection tests for 1 and 0 itself. The eight boxes must
    // lie side by side in the order NE to N. With none set nothing is added.
    DirectionFlags flags{};
    for (int i = 0; i < CompassPoints; ++i)
        flags[static_cast<std::size_t>(i)] = record[firstNE + i];
    appendDirection(flags, phrase);
}

// The kinds of precipitation in the order they are listed.
struct Kind {
    int position;
    // Begins with its own blank, so it can follow an intensity, a comma or " and" directly.
    std::string_view word;
    // Never adds nothing before the word, as in "freezing drizzle". WhenWritten adds a comma, or "
    // and" before the last kind set. AlwaysAnd adds " and" whatever follows. None of them applies
    // to the first kind written.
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
// Taken from the table, so a kind added there is reached by both loops below.
constexpr int kKindCount = sizeof(kKinds) / sizeof(kKinds[0]);

void writePrecipitation(const CodeRow &record, RemarkText &phrase)
{
    if (record.isSet(Thunder)) {
        phrase.set("thunderstorm");
        if (record.isSet(ThunderInTheVicinity))
            phrase.append(" in the vicinity");
        if (record.isSet(HeavyThunder))
            phrase.prepend("heavy ");
    }
    if (record.isSet(AdjacentPrecipitation)) {
        if (record.isSet(Thunder))
            phrase.append(" and ");
        phrase.append("adjacent precipitation");
        if (record.isSet(NotReachingTheGround))
            phrase.append(" not reaching the ground,");
        // The distances end in a comma because the place follows at the end of the phrase:
        // "adjacent precipitation over 8km, to SW".
        if (record.isSet(Over8km))
            phrase.append(" over 8km,");
        if (record.isSet(Over5UpTo8km))
            phrase.append(" over 5 up to 8km,");
        if (record.isSet(UpTo5km))
            phrase.append(" up to 5km,");
    }
    if (record.isSet(Precipitation)) {
        if (record.isSet(Thunder))
            phrase.append(" with ");
        if (record.isSet(Slight))
            phrase.append("slight");
        if (record.isSet(Moderate))
            phrase.append("moderate");
        if (record.isSet(Heavy)) {
            // One kind from this list is enough for "heavy", even beside drizzle. The other word
            // is left for drizzle or ice crystals without any of these, and freezing alone gets
            // neither.
            const bool solidOrRain = anySet(record,
                                            {Rain, SnowFlakes, SnowCrystals, SnowGrains, IcePellets, Hail, SmallHail});
            if (solidOrRain)
                phrase.append("heavy");
            else if (anySet(record, {Drizzle, IceCrystals}))
                phrase.append("dence");
        }
        if (record.isSet(Violent))
            phrase.append("violent");

        bool written = false;
        for (int k = 0; k < kKindCount; ++k) {
            const Kind &kind = kKinds[k];
            if (!record.isSet(kind.position))
                continue;
            if (kind.separator != Kind::Never && written) {
                // Looks ahead in table order to learn whether this is the last kind. Slight with
                // rain, snow flakes and hail: rain comes first and gets no separator, snow flakes
                // gets "," as hail is still to come, hail gets " and", giving "slight rain, snow
                // flakes and hail".
                bool laterKindSet = false;
                for (int later = k + 1; later < kKindCount; ++later)
                    laterKindSet = laterKindSet || record.isSet(kKinds[later].position);
                const bool useAnd = kind.separator == Kind::AlwaysAnd || !laterKindSet;
                phrase.append(useAnd ? " and" : ",");
            }
            phrase.append(kind.word);
            written = true;
        }
        if (record.isSet(Showers))
            phrase.append(" showers");
    }
    if (record.isSet(Lightning)) {
        if (record.isSet(Precipitation) || record.isSet(AdjacentPrecipitation))
            phrase.append(" and ");
        phrase.append("lightning");
    }
    // A thunderstorm with precipitation gets no place of its own unless lightning or adjacent
    // precipitation is set too. Without precipitation it does: "thunderstorm to SW-W".
    if (record.isSet(Lightning) || record.isSet(AdjacentPrecipitation) ||
        (record.isSet(Thunder) && !record.isSet(Precipitation))) {
        if (!record.isClear(Overhead)) {
            phrase.append(" overhead");
        } else {
            phrase.append(" to ");
            appendDirectionsFrom(record, ThunderDirectionNE, phrase);
        }
    }
}

// Dust or sand raised by wind, low drifting or blowing, perhaps in the vicinity.
void windRaised(const CodeRow &record, std::string_view what, RemarkText &phrase)
{
    if (record.isSet(Blowing)) {
        // Replaces what was written before, so with both Dust and Sand set the later call, for
        // sand, is the one that stays.
        phrase.set("blowing ");
        if (record.isSet(StormSlight))
            phrase.prepend("slight ");
        if (record.isSet(StormModerate))
            phrase.prepend("moderate ");
        if (record.isSet(StormSevere))
            phrase.prepend("severe ");
    } else {
        phrase.set("low drifting ");
    }
    phrase.append(what);
    if (record.isSet(ObscurationInTheVicinity)) {
        // Comes after the intensity so that it stands before it: "severe blowing dust" becomes
        // "adjacent severe blowing dust to ". The caller adds the directions.
        phrase.prepend("adjacent ");
        phrase.append(" to ");
    }
}

void writeObscuration(const CodeRow &record, RemarkText &phrase)
{
    // From here on a later set() wins over what stands before it: Mist with Haze reads "haze".
    // Moving a test changes which phenomenon is reported.
    if (record.isSet(Mist))
        phrase.set("mist");
    if (record.isSet(ShallowFog)) {
        phrase.set("shallow fog");
        phrase.append(record.isSet(MoreOrLessContinuous) ? ", more or less continuous" : " patches");
    }
    if (record.isSet(FogInTheVicinity)) {
        phrase.set("adjacent ");
        if (record.isSet(IceFog))
            phrase.append("ice ");
        phrase.append("fog to ");
    }
    if (record.isSet(FogPatches)) {
        if (record.isSet(IceFog))
            phrase.set("ice ");
        if (record.isSet(Partial)) {
            // "ice " is already in the phrase, so this gives "partial ice fog to ".
            phrase.prepend("partial ");
            phrase.append("fog ");
        } else {
            phrase.append("fog patches ");
        }
        phrase.append("to ");
    }
    if (record.isSet(Fog)) {
        if (record.isSet(IceFog))
            phrase.append(" ice");
        phrase.append(" fog");
        if (record.isSet(DepositingRime))
            phrase.append(" depositing rime");
    }
    if (record.isSet(Smoke)) {
        phrase.set("smoke");
        // Looked at only under Smoke, whose word it replaces.
        if (record.isSet(VolcanicAsh))
            phrase.set("volcanic ash");
    }
    if (record.isSet(Haze))
        phrase.set("haze");
    if (record.isSet(DustInSuspension))
        phrase.set("widespread dust in suspension");
    if (record.isSet(Dust))
        windRaised(record, "dust", phrase);
    if (record.isSet(Sand))
        windRaised(record, "sand", phrase);
    if (record.isSet(ObscurationInTheVicinity) && record.isSet(Duststorm))
        phrase.set("adjacent duststorm to ");
    if (record.isSet(ObscurationInTheVicinity) && record.isSet(Sandstorm))
        phrase.set("adjacent sandstorm to ");
    if (anySet(record, {BlowingSnow, Sandstorm, Duststorm, DriftingSnow})) {
        if (record.isSet(StormSlight))
            phrase.set("slight ");
        if (record.isSet(StormModerate))
            phrase.set("moderate ");
        // The trailing blank awaits the name appended further down: "severe duststorm", but "heavy
        // blowing snow".
        if (record.isSet(StormSevere))
            phrase.set(anySet(record, {BlowingSnow, DriftingSnow}) ? "heavy " : "severe ");
    }
    if (!record.isSet(ObscurationInTheVicinity)) {
        if (record.isSet(Duststorm))
            phrase.append("duststorm");
        if (record.isSet(Sandstorm))
            phrase.append("sandstorm");
    }
    if (anySet(record, {Sandstorm, Duststorm, Fog})) {
        if (record.isSet(VisUnchanged))
            phrase.append(", vis.unchanged");
        if (record.isSet(VisIncreasing))
            phrase.append(", vis.increasing");
        if (record.isSet(VisDecreasing))
            phrase.append(", vis.decreasing");
        if (record.isSet(SkyObscured))
            phrase.append(", sky obscured");
    }
    if (record.isSet(DriftingSnow))
        phrase.append("drifting snow");
    if (record.isSet(BlowingSnow)) {
        phrase.append("blowing snow");
        if (record.isSet(ObscurationInTheVicinity)) {
            // Wraps intensity and name together: "adjacent heavy blowing snow to ".
            phrase.prepend("adjacent ");
            phrase.append(" to ");
        }
    }
    // Completes the "to " left open by the branches above, so it must run after them and before
    // the visibility is appended.
    if (anySet(record, {ObscurationInTheVicinity, FogPatches, FogInTheVicinity}))
        appendDirectionsFrom(record, ObscurationDirectionNE, phrase);
    // Low drifting dust or sand and drifting snow do not by themselves bring a visibility.
    if ((anySet(record, {Dust, Sand}) && record.isSet(Blowing)) ||
        anySet(record, {Haze, Smoke, DustInSuspension, BlowingSnow, Mist})) {
        // The lower range wins: with both set only ", vis.<1km" is written.
        if (record.isClear(VisBelow1km) && record.isSet(VisUpTo5km))
            phrase.append(", vis.<=5km");
        if (record.isSet(VisBelow1km))
            phrase.append(", vis.<1km");
    }
}

void writeOther(const CodeRow &record, RemarkText &phrase)
{
    if (record.isSet(DustWhirl)) {
        phrase.set("dust/sand wirl");
        if (record.isSet(WellDeveloped))
            phrase.append(" well developed");
    }
    if (record.isSet(FunnelCloud)) {
        phrase.set("funnel cloud");
        if (record.isSet(WellDeveloped))
            phrase.append(" well developed");
    }
    if (record.isSet(Squall))
        phrase.set("squall");
    if (record.isSet(OtherInTheVicinity)) {
        // Wraps whichever phenomenon was set last: "adjacent funnel cloud well developed to SW".
        phrase.prepend("adjacent ");
        phrase.append(" to ");
        appendDirectionsFrom(record, OtherDirectionNE, phrase);
    }
    // Comes last and replaces this whole phrase, directions included. The precipitation and
    // obscuration phrases before it stay.
    if (record.isSet(ObservationInterrupted))
        phrase.set("obesvation interrupted");
}

} // namespace

void appendRemark(const PanelState &panel, RemarkText &text)
{
    // The text may already hold words, so "empty" is measured from here and not from 0.
    const qsizetype remarkStart = text.size();
    for (auto writePhrase : {writePrecipitation, writeObscuration, writeOther}) {
        const qsizetype before = text.size();
        if (before != remarkStart)
            text.append(" ; ");
        // Begun after the separator, so that a writer's set() cannot erase it and phraseIsEmpty()
        // does not count it.
        text.beginPhrase();
        writePhrase(panel, text);
        if (text.phraseIsEmpty())
            text.truncate(before);
    }
    if (text.size() == remarkStart)
        text.append("nil");
}

QString remarkOf(const PanelState &panel)
{
    RemarkText text;
    appendRemark(panel, text);
    return text.toString();
}

} // namespace kv
