#include "codes/rowbits.h"

// SSE2 where the compiler offers it, unless the build asks for the
// generic loop (KESTROVANE_GENERIC_ROW_CODE), so that CI tests that too.
#if defined(__SSE2__) && !defined(KV_GENERIC_ROW_CODE)
#define KV_ROW_CODE_SSE2 1
#include <emmintrin.h>
#endif

namespace kv {

namespace {

#if defined(KV_ROW_CODE_SSE2)
// Position 0 and the minute (95) are no codes.
constexpr std::uint64_t kLowCodes = ~std::uint64_t{1};                           // 1..63
constexpr std::uint64_t kHighCodes = (std::uint64_t{1} << (kLastCode - 63)) - 1; // 64..94

// Every record is made into bits once per opening of the codes, for both
// days; sixteen positions at a time keeps that well below reading the files.
PositionSet positionsHolding(const CodeRow &row, qint16 value)
{
    static_assert(sizeof(row.pos) == 96 * sizeof(qint16));
    const __m128i wanted = _mm_set1_epi16(value);
    const auto *lanes = reinterpret_cast<const __m128i *>(row.pos.data());
    std::uint64_t chunks[6];
    for (int c = 0; c < 6; ++c) {
        const __m128i first = _mm_cmpeq_epi16(_mm_loadu_si128(lanes + 2 * c), wanted);
        const __m128i second = _mm_cmpeq_epi16(_mm_loadu_si128(lanes + 2 * c + 1), wanted);
        chunks[c] = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(first, second)));
    }
    PositionSet set;
    set.low = (chunks[0] | chunks[1] << 16 | chunks[2] << 32 | chunks[3] << 48) & kLowCodes;
    set.high = (chunks[4] | chunks[5] << 16) & kHighCodes;
    return set;
}
#else
PositionSet positionsHolding(const CodeRow &row, qint16 value)
{
    PositionSet set;
    for (int p = kFirstCode; p <= kLastCode; ++p) {
        if (row[p] == value)
            set.add(p);
    }
    return set;
}
#endif

} // namespace

RowBits RowBits::of(const CodeRow &row)
{
    return {positionsHolding(row, 1), positionsHolding(row, 0)};
}

} // namespace kv
