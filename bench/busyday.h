#pragma once

// The busy days the benchmarks run on.

#include "record/coderow.h"

#include <cstddef>
#include <vector>

namespace kv::bench {

// A round of weather states that a busy day might cycle through; no two
// neighbours are equal, so a load collapses nothing.
inline const std::vector<std::vector<int>> &weatherRound()
{
    static const std::vector<std::vector<int>> round = {
        {1, 12, 15, 34},
        {3, 8, 43, 12, 16, 70, 34},
        {3, 9, 43, 12, 16, 70, 34},
        {3, 10, 41, 43, 14, 15, 34},
        {3, 9, 41, 48, 14, 53, 15, 34},
        {2, 7, 13, 15, 34},
        {3, 8, 42, 12, 20, 39, 34},
        {3, 9, 44, 38, 12, 30, 32, 34},
        {1, 12, 27, 33, 40, 37},
        {3, 8, 42, 50, 12, 18, 34},
        {1, 12, 24, 69, 70, 89, 35, 67},
        {1, 12, 15, 36, 87, 51},
    };
    return round;
}

// `records` records going round the weather states from state `shift` on,
// spread evenly over the minutes before `endMinute`.
inline std::vector<CodeRow> busyDay(int records, int shift, int endMinute = kMinutesPerDay)
{
    const auto &round = weatherRound();
    std::vector<CodeRow> day;
    day.reserve(static_cast<std::size_t>(records));
    for (int i = 0; i < records; ++i) {
        CodeRow row;
        for (int p : round[static_cast<std::size_t>((i + shift) % static_cast<int>(round.size()))])
            row[p] = 1;
        row.setMinute(static_cast<int>(static_cast<long long>(i) * endMinute / records));
        day.push_back(row);
    }
    return day;
}

} // namespace kv::bench
