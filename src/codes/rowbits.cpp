#include "codes/rowbits.h"

namespace kv {

RowBits RowBits::of(const CodeRow &row)
{
    RowBits bits;
    for (int p = kFirstCode; p <= kLastCode; ++p) {
        if (row[p] == 1)
            bits.ones.add(p);
        else if (row[p] == 0)
            bits.zeros.add(p);
    }
    return bits;
}

} // namespace kv
