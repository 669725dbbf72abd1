/*
 * Compares, copies and presets codes 1 to 94; the loops stop short of the minute at 95.
 */
#include "record/coderow.h"

namespace kv {

bool CodeRow::sameCodes(const CodeRow &other) const
{
    for (int p = kFirstCode; p <= kLastCode; ++p) {
        if ((*this)[p] != other[p])
            return false;
    }
    return true;
}

void CodeRow::copyCodesFrom(const CodeRow &other)
{
    for (int p = kFirstCode; p <= kLastCode; ++p)
        (*this)[p] = other[p];
}

CodeRow CodeRow::nil()
{
    // Every position starts at 0, the minute included.
    CodeRow row;
    for (int p : {1, 12, 15, 34})
        row[p] = 1;
    return row;
}

} // namespace kv
