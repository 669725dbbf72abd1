// The 9-character limit of the precipitation and thunderstorm group, over
// every combination the entry panel lets the observer record.

#include "codes/metarpresent.h"
#include "support/records.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <algorithm>
#include <map>

using namespace kv;
using namespace kv::test;

namespace {

// The panel's choices that the group reads, with the panel's own rules:
// an intensity always goes with precipitation, violent only with showers;
// snow flakes, snow grains and snow crystals exclude each other, as do ice
// crystals and ice pellets, and hail and small hail; freezing is offered
// only with drizzle or rain; showers never go with drizzle, snow grains or
// ice crystals alone; "In the vicinity" of thunder is hidden while
// precipitation is chosen.
std::vector<CodeRow> panelPrecipitationRecords()
{
    std::vector<CodeRow> records;
    const auto add = [&](std::vector<int> positions) {
        CodeRow row = rec({});
        for (int p : positions) {
            if (p != 0) // 0: nothing chosen in that group
                row[p] = 1;
        }
        records.push_back(row);
    };
    for (int thunder : {0, 14}) {
        // No precipitation, or adjacent precipitation at each distance.
        for (int vicinity : {0, 52}) {
            if (vicinity && !thunder)
                continue;
            add({1, thunder, vicinity});
            for (int distance : {4, 5, 6, 7})
                add({2, distance, thunder, vicinity});
        }
        for (int intensity : {8, 9, 10, 11})
            for (int hail : {0, 48, 49})
                for (int ice : {0, 46, 47})
                    for (int snow : {0, 44, 45, 38})
                        for (int rain : {0, 43})
                            for (int drizzle : {0, 42})
                                for (int showers : {0, 41})
                                    for (int freezing : {0, 50}) {
                                        const bool any = hail || ice || snow || rain || drizzle;
                                        const bool showery = rain || snow == 44 || snow == 38 || ice == 47 || hail;
                                        if (!any || (freezing && !rain && !drizzle) || (showers && !showery) ||
                                            (intensity == 11 && !showers))
                                            continue;
                                        add({3, intensity, hail, ice, snow, rain, drizzle, showers, freezing, thunder});
                                    }
    }
    return records;
}

// The group's abbreviations in their fixed order, uncut: the intensity
// sign or "VC" with the descriptor first, then the kinds.
QStringList abbreviations(const CodeRow &s)
{
    if (s.isSet(6) || s.isSet(7)) {
        if (!s.isSet(14))
            return {"VCSH"};
        return {"VCSH", s.isSet(52) ? " VCTS" : " TS"};
    }
    QString head = s.isSet(10) || s.isSet(11) ? "+" : s.isSet(8) ? "-" : s.isSet(52) ? "VC" : "";
    QString descriptor = s.isSet(50) ? "FZ" : s.isSet(41) ? "SH" : "";
    if (s.isSet(14))
        descriptor = descriptor == "FZ" ? "TSFZ" : "TS";
    QStringList parts = {head + descriptor};
    const std::pair<std::vector<int>, const char *> kinds[] = {
        {{48}, "GR"},     {{49}, "GS"}, {{47}, "PL"}, {{45}, "SG"},
        {{44, 38}, "SN"}, {{46}, "IC"}, {{43}, "RA"}, {{42}, "DZ"},
    };
    for (const auto &[positions, letters] : kinds) {
        if (std::any_of(positions.begin(), positions.end(), [&](int p) { return s.isSet(p); }))
            parts << letters;
    }
    return parts;
}

// Whether cutting the joined abbreviations at the ninth character falls
// between two of them (or there is nothing to cut).
bool cutFallsBetween(const QStringList &parts)
{
    qsizetype length = 0;
    for (const QString &part : parts) {
        if (length == 9)
            return true;
        length += part.size();
    }
    return length <= 9;
}

} // namespace

TEST(MetarPrecipitationLimit, EndsOnTheLastWholeAbbreviation)
{
    const struct {
        std::initializer_list<int> positions;
        const char *expected;
    } cases[] = {
        {{3, 9, 41, 49, 47, 44, 42}, "SHGSPLSN"},       // was "SHGSPLSND"
        {{3, 9, 41, 44, 46, 43, 42}, "SHSNICRA"},       // was "SHSNICRAD"
        {{3, 9, 14, 48, 44, 46, 43}, "TSGRSNIC"},       // was "TSGRSNICR"
        {{3, 10, 41, 48, 49, 47, 44, 14}, "+TSGRGSPL"}, // the cut already fell between two
        {{2, 7, 14, 52}, "VCSH VCTS"},                  // exactly 9 characters
    };
    for (const auto &c : cases)
        EXPECT_EQ(metarPrecipitationGroup(rec(c.positions)), QLatin1String(c.expected))
            << ::testing::PrintToString(c.positions);
}

// A group is written as before unless the old cut at nine characters fell
// inside an abbreviation; then only that half abbreviation goes.
TEST(MetarPrecipitationLimit, OnlyGroupsCutInsideAnAbbreviationChange)
{
    std::map<QString, QString> changed;
    int unchanged = 0;
    for (const CodeRow &record : panelPrecipitationRecords()) {
        const QStringList parts = abbreviations(record);
        const QString before = parts.join(QString()).left(9);
        const QString group = metarPrecipitationGroup(record);
        if (cutFallsBetween(parts)) {
            EXPECT_EQ(group, before) << ::testing::PrintToString(record);
            ++unchanged;
        } else {
            EXPECT_EQ(group, before.chopped(1)) << ::testing::PrintToString(record);
            changed[before] = group;
        }
    }
    EXPECT_GT(unchanged, 1000);
    for (const char *named : {"SHGSPLSND", "SHSNICRAD", "TSGRSNICR"})
        EXPECT_TRUE(changed.count(QLatin1String(named))) << named;
}
