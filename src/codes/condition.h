#pragma once

#include "codes/rowbits.h"

#include <string>
#include <string_view>
#include <vector>

namespace kv {

// The per-slot values that a rule may test besides the record's codes.
struct RuleContext {
    int continuityFlag = 0; // CF: the precipitation kind ran through the hour
    int recentThunder = 0;  // RT: thunder in some record of the hour
};

// A condition of the present-weather rules, written as the observer's code
// tables write it. Terms separated by commas must all hold:
//   k                  position k is 1
//   no k               position k is 0
//   (a or b or ...)    at least one alternative holds; an alternative may
//                      itself be a list of terms, as in ((42, no 50) or 45)
//   CF 0, CF 1         the continuity flag of the block
//   RT 0, RT 1         whether thunder was recorded within the hour
// A stored digit other than 0 and 1 meets neither k nor no k.
class Condition {
public:
    Condition() = default; // holds always

    // Throws std::invalid_argument naming the fault when the text is not a
    // condition, so that a mistyped table fails at once, not silently.
    static Condition parse(std::string_view text);

    bool holds(const RowBits &row, const RuleContext &context = {}) const
    {
        // Most rules fail on a single position; that test stays inline.
        if (!row.ones.containsAll(m_ones) || !row.zeros.containsAll(m_zeros))
            return false;
        return m_hasMoreTerms ? holdsOtherTerms(row, context) : true;
    }

    // Adds every term of another condition (both must hold).
    void addTerms(const Condition &other);

private:
    struct Alternatives {
        PositionSet anyPosition;        // alternatives that are one position
        std::vector<Condition> complex; // alternatives that are lists of terms
    };

    friend class ConditionParser;

    bool holdsOtherTerms(const RowBits &row, const RuleContext &context) const;
    void noteOtherTerms();

    PositionSet m_ones;
    PositionSet m_zeros;
    std::vector<Alternatives> m_alternatives;
    int m_continuityFlag = -1; // -1: not tested
    int m_recentThunder = -1;
    bool m_hasMoreTerms = false; // alternatives or flags besides the positions
};

// A list of ww figures as the tables write them: "17, 95, 96", "68..75, 78";
// the empty text is the empty list.
std::vector<int> parseFigureList(std::string_view text);

} // namespace kv
