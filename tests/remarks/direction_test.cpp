/*
 * Checks how a set of the eight compass directions is written: neighbours join into a run named by
 * its two ends, and separate parts are joined by commas. flagsOf turns the names of a case into
 * flags, which direction must turn into the expected text.
 */
#include "remarks/direction.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace kv;

namespace {

// Flags from the names of the set directions.
DirectionFlags flagsOf(std::initializer_list<const char *> names)
{
    // The index here is the index of the flag, clockwise from NE to N. A name not listed sets no
    // flag.
    static const char *const order[8] = {"NE", "E", "SE", "S", "SW", "W", "NW", "N"};
    DirectionFlags flags{};
    for (const char *name : names) {
        for (int i = 0; i < 8; ++i) {
            if (QLatin1String(name) == QLatin1String(order[i]))
                flags[static_cast<std::size_t>(i)] = 1;
        }
    }
    return flags;
}

struct DirectionCase {
    std::initializer_list<const char *> set;
    const char *text;
};

} // namespace

TEST(Direction, TextsOfRunsAndSingles)
{
    // The circle closes: NW, N and NE are flags 6, 7 and 0, yet must read as the one run NW-NE.
    const DirectionCase cases[] = {
        {{}, ""},
        {{"NE", "E", "SE", "S", "SW", "W", "NW", "N"}, "all directions"},
        {{"E", "W"}, "E,W"},
        {{"N", "S"}, "N,S"},
        {{"N", "E"}, "N,E"},
        {{"NW", "N", "NE"}, "NW-NE"},
        {{"N", "NE", "S"}, "N-NE,S"},
        {{"NE", "E", "SE", "W"}, "NE-SE,W"},
        {{"NE", "E", "SE", "SW", "W", "NW", "N"}, "SW-SE"},
        {{"E", "SE", "S", "SW", "W", "NW", "N"}, "E-N"},
        {{"E", "SE"}, "E-SE"},
        {{"N"}, "N"},
        {{"NE"}, "NE"},
        {{"NE", "SE", "SW", "NW"}, "NE,SE,SW,NW"},
        {{"W", "NW", "N", "NE", "E"}, "W-E"},
    };
    for (const DirectionCase &c : cases) {
        QStringList names;
        for (const char *n : c.set)
            names << QLatin1String(n);
        EXPECT_EQ(direction(flagsOf(c.set)).toStdString(), c.text) << names.join(' ').toStdString();
    }
}
