#include "codes/wwchoice.h"

#include <algorithm>

namespace kv {

namespace {

constexpr int kThunderWithoutPrecipitation = 17;
constexpr int kFogWithinHour = 28;
constexpr int kFogAtADistance = 40;

bool has(const std::vector<int> &candidates, int figure)
{
    return std::find(candidates.begin(), candidates.end(), figure) != candidates.end();
}

// The highest candidate other than the figures already taken, 0 if none.
int highestExcept(const std::vector<int> &candidates, int taken1, int taken2)
{
    int best = 0;
    for (int figure : candidates) {
        if (figure != taken1 && figure != taken2 && figure > best)
            best = figure;
    }
    return best;
}

// The two preferences, applied to a figure when neither preferred figure
// was reported in an earlier place already.
int preferred(const std::vector<int> &candidates, int figure, int taken1, int taken2)
{
    const auto freeToUse = [&](int f) { return has(candidates, f) && taken1 != f && taken2 != f; };
    if (freeToUse(kThunderWithoutPrecipitation) && figure > 19 && figure < 50)
        figure = kThunderWithoutPrecipitation;
    if (freeToUse(kFogWithinHour) && figure == kFogAtADistance)
        figure = kFogWithinHour;
    return figure;
}

} // namespace

WwChoice chooseWw(const std::vector<int> &candidates, bool synoptic)
{
    WwChoice choice;
    // Figure 0 is never a candidate, so "taken" 0 excludes nothing.
    choice.main = preferred(candidates, highestExcept(candidates, 0, 0), 0, 0);
    if (!synoptic)
        return choice;
    choice.second = preferred(candidates, highestExcept(candidates, choice.main, 0), choice.main, 0);
    choice.third = preferred(candidates, highestExcept(candidates, choice.second, choice.main), choice.main,
                             choice.second);
    return choice;
}

QString wwText(int figure)
{
    if (figure == 0)
        return QStringLiteral("  ");
    if (figure == 2)
        return QStringLiteral("00");
    const char digits[] = {static_cast<char>('0' + figure / 10 % 10), static_cast<char>('0' + figure % 10)};
    return QString::fromLatin1(digits, 2);
}

QString wText(int figure)
{
    if (figure == 0)
        return QStringLiteral(" ");
    if (figure == 2)
        return QStringLiteral("/");
    return QString::number(figure);
}

} // namespace kv
