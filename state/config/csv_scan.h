#pragma once
// Separator search for the table reader: sixteen bytes compared at a time where the processor
// has SSE2, one at a time elsewhere.
#include <bit>
#include <cstddef>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Corvane::Config::detail {

// Calls `each(i)` for every position i of `text` that holds `a` or `b`, in order, until it
// answers false.
template <class F>
void ForEachOf(std::string_view text, char a, char b, F&& each) {
    const char* data = text.data();
    const std::size_t size = text.size();
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i wantA = _mm_set1_epi8(a);
    const __m128i wantB = _mm_set1_epi8(b);
    for (; i + 16 <= size; i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        auto mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, wantA), _mm_cmpeq_epi8(chunk, wantB))));
        while (mask != 0) {
            if (!each(i + static_cast<std::size_t>(std::countr_zero(mask)))) return;
            mask &= mask - 1;
        }
    }
    if (i < size && size >= 16) {
        // The last sixteen bytes, less those already seen, instead of a byte loop.
        const std::size_t base = size - 16;
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + base));
        auto mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, wantA), _mm_cmpeq_epi8(chunk, wantB))));
        mask &= ~((1u << (i - base)) - 1u);
        while (mask != 0) {
            if (!each(base + static_cast<std::size_t>(std::countr_zero(mask)))) return;
            mask &= mask - 1;
        }
        return;
    }
#endif
    for (; i < size; ++i)
        if ((data[i] == a || data[i] == b) && !each(i)) return;
}

// The set bits of a sixteen-bit mask, without the library call that std::popcount becomes on
// processors assumed to lack the instruction.
constexpr unsigned BitCount16(unsigned x) {
    x = x - ((x >> 1) & 0x5555u);
    x = (x & 0x3333u) + ((x >> 2) & 0x3333u);
    x = (x + (x >> 4)) & 0x0F0Fu;
    return (x + (x >> 8)) & 0x1Fu;
}
static_assert(BitCount16(0xFFFFu) == 16 && BitCount16(0x8421u) == 4 && BitCount16(0) == 0);

#if defined(__SSE2__)
// Appends the position of each set bit of `mask` (plus `base`) at `out`, eight at a time without a
// branch per bit: `out` must have room for sixteen more than the bits set.
inline void WriteBits(unsigned mask, std::size_t base, std::size_t* out) {
    const unsigned count = BitCount16(mask);
    for (int k = 0; k < 8; ++k) {
        out[k] = base + static_cast<std::size_t>(std::countr_zero(mask));
        mask &= mask - 1;
    }
    if (count > 8)
        for (int k = 8; k < 16; ++k) {
            out[k] = base + static_cast<std::size_t>(std::countr_zero(mask));
            mask &= mask - 1;
        }
}
#endif

// The positions of the commas of `text`, written to `out`, which has room for `limit` + 16.
// Answers how many there are, or `limit` + 1 as soon as there are more than `limit`.
inline std::size_t CommaPositions(std::string_view text, std::size_t limit, std::size_t* out) {
    const char* data = text.data();
    const std::size_t size = text.size();
    std::size_t count = 0;
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i comma = _mm_set1_epi8(',');
    auto take = [&](unsigned mask, std::size_t base) {
        const std::size_t found = BitCount16(mask);
        if (count + found > limit) return false;
        if (found != 0) WriteBits(mask, base, out + count);
        count += found;
        return true;
    };
    for (; i + 16 <= size; i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        if (!take(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, comma))), i))
            return limit + 1;
    }
    if (i < size && size >= 16) {
        // The last sixteen bytes, less those already seen, instead of a byte loop.
        const std::size_t base = size - 16;
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + base));
        auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, comma)));
        mask &= ~((1u << (i - base)) - 1u);
        return take(mask, base) ? count : limit + 1;
    }
#endif
    for (; i < size; ++i) {
        if (data[i] != ',') continue;
        if (count == limit) return limit + 1;
        out[count++] = i;
    }
    return count;
}

// How many bytes of `text` are `a` or `b`.
inline std::size_t CountOf(std::string_view text, char a, char b) {
    const char* data = text.data();
    const std::size_t size = text.size();
    std::size_t count = 0;
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i wantA = _mm_set1_epi8(a);
    const __m128i wantB = _mm_set1_epi8(b);
    for (; i + 16 <= size; i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        count += BitCount16(static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, wantA), _mm_cmpeq_epi8(chunk, wantB)))));
    }
#endif
    for (; i < size; ++i) count += data[i] == a || data[i] == b;
    return count;
}

inline std::size_t CountOf(std::string_view text, char c) {
    return CountOf(text, c, c);
}

// Calls `each(piece)` for every piece of `text` cut at `separator` (empty pieces kept, one empty
// piece for an empty text), in order, until it answers false.
template <class F>
void ForEachPiece(std::string_view text, char separator, F&& each) {
    std::size_t start = 0;
    bool going = true;
    ForEachOf(text, separator, separator, [&](std::size_t at) {
        going = each(text.substr(start, at - start));
        start = at + 1;
        return going;
    });
    if (going) each(text.substr(start));
}

}  // namespace Corvane::Config::detail
