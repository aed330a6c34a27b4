#pragma once
// Separator search for the table reader: sixteen bytes compared at a time where the processor
// has SSE2, one at a time elsewhere.
#include <array>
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

// The set bits of a sixteen-bit mask, from a table of the bytes: std::popcount becomes a library
// call on processors assumed to lack the instruction, and the shift-and-add count costs more
// than the rest of a block's work.
inline constexpr auto kByteBits = [] {
    std::array<unsigned char, 256> bits{};
    for (unsigned i = 1; i < 256; ++i) bits[i] = static_cast<unsigned char>((i & 1u) + bits[i >> 1]);
    return bits;
}();
constexpr unsigned BitCount16(unsigned x) {
    return kByteBits[x & 0xFFu] + kByteBits[(x >> 8) & 0xFFu];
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

// Where a line of `text` that starts at `from` ends, and its commas.
struct LineScan {
    std::size_t end = 0;     // the first "\n" or "\r" at or after `from`, else the text's size
    std::size_t commas = 0;  // the commas before `end`, or `limit` + 1 when there are more
};

// One pass over a line: the line end and the positions (in `text`) of its commas, written to
// `out` while there are no more than `limit` (`out` has room for `limit` + 16; it may be null
// when `limit` is 0). The table reader cuts a whole text with it, so lines and cells take one
// look at each byte.
inline LineScan ScanLine(std::string_view text, std::size_t from, std::size_t limit, std::size_t* out) {
    const char* data = text.data();
    const std::size_t size = text.size();
    std::size_t count = 0;
    std::size_t i = from;
#if defined(__SSE2__)
    const __m128i comma = _mm_set1_epi8(',');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    // Takes the commas before the first line end of a block; true when the block holds one.
    auto take = [&](unsigned commaMask, unsigned endMask, std::size_t base) {
        if (endMask != 0) commaMask &= (endMask & (0u - endMask)) - 1u;
        const std::size_t found = BitCount16(commaMask);
        if (found != 0 && count + found <= limit) WriteBits(commaMask, base, out + count);
        count += found;
        return endMask != 0;
    };
    auto masks = [&](std::size_t base, unsigned& commaMask, unsigned& endMask) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + base));
        commaMask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, comma)));
        endMask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, lf), _mm_cmpeq_epi8(chunk, cr))));
    };
    const auto capped = [&] { return count > limit ? limit + 1 : count; };
    for (; i + 16 <= size; i += 16) {
        unsigned commaMask = 0;
        unsigned endMask = 0;
        masks(i, commaMask, endMask);
        if (take(commaMask, endMask, i))
            return {i + static_cast<std::size_t>(std::countr_zero(endMask)), capped()};
    }
    if (i < size && size >= 16) {
        // The last sixteen bytes, less those already seen, instead of a byte loop.
        const std::size_t base = size - 16;
        unsigned commaMask = 0;
        unsigned endMask = 0;
        masks(base, commaMask, endMask);
        const unsigned unseen = ~((1u << (i - base)) - 1u);
        commaMask &= unseen;
        endMask &= unseen;
        if (take(commaMask, endMask, base))
            return {base + static_cast<std::size_t>(std::countr_zero(endMask)), capped()};
        return {size, capped()};
    }
#endif
    for (; i < size; ++i) {
        const char c = data[i];
        if (c == '\n' || c == '\r') break;
        if (c != ',') continue;
        if (count < limit) out[count] = i;
        ++count;
    }
    return {i, count > limit ? limit + 1 : count};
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
