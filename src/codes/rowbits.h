#pragma once

#include "record/coderow.h"

#include <bit>
#include <cstdint>

namespace kv {

// A set of record positions 0..127, two machine words wide, so that a rule
// that tests a dozen positions costs a few instructions.
struct PositionSet {
    std::uint64_t low = 0;  // positions 0..63
    std::uint64_t high = 0; // positions 64..127

    void add(int p)
    {
        if (p < 64)
            low |= std::uint64_t{1} << p;
        else
            high |= std::uint64_t{1} << (p - 64);
    }
    bool has(int p) const { return p < 64 ? ((low >> p) & 1u) != 0 : ((high >> (p - 64)) & 1u) != 0; }
    bool containsAll(const PositionSet &wanted) const
    {
        return (low & wanted.low) == wanted.low && (high & wanted.high) == wanted.high;
    }
    bool meetsAny(const PositionSet &wanted) const { return (low & wanted.low) != 0 || (high & wanted.high) != 0; }
    void addAll(const PositionSet &other)
    {
        low |= other.low;
        high |= other.high;
    }
    int size() const { return std::popcount(low) + std::popcount(high); }
    bool empty() const { return low == 0 && high == 0; }
};

// Which codes of a record hold 1 and which hold 0. A stored digit other than
// 0 or 1 is in neither set, so it meets neither "chosen" nor "not chosen".
struct RowBits {
    PositionSet ones;
    PositionSet zeros;

    static RowBits of(const CodeRow &row);
};

} // namespace kv
