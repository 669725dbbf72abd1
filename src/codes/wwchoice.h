#pragma once

#include <QString>
#include <vector>

namespace kv {

// The present-weather figures reported for a SYNOP slot; 0 is none.
struct WwChoice {
    int main = 0;   // ww
    int second = 0; // the two 960ww figures, synoptic slots only
    int third = 0;
};

// The highest candidate, with thunder without precipitation (17) preferred
// to the figures 20..49 and fog within the hour (28) preferred to fog at a
// distance (40); at a synoptic slot also the next two figures, chosen alike.
WwChoice chooseWw(const std::vector<int> &candidates, bool synoptic);

// A ww figure as listed: two digits, "00" for an interrupted observation
// (2), blanks for none (0).
QString wwText(int figure);

// A W figure as listed: one digit, "/" for an interrupted observation (2),
// a blank for none (0).
QString wText(int figure);

} // namespace kv
