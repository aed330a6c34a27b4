#pragma once
// Separator search for the table reader: sixteen bytes compared at a time where the processor
// has SSE2, one at a time elsewhere.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// Cuts a whole text into lines and finds their commas, looking at each byte once: the text is
// read 64 bytes at a time into masks of its commas and line ends, and a line takes its bits from
// them, so a short line costs a few bit operations instead of a search of its own.
class LineCutter {
public:
    explicit LineCutter(std::string_view text) : data_(text.data()), size_(text.size()) { Load(0); }

    // Where the next line starts; the text's size when there is none.
    std::size_t Position() const { return pos_; }
    bool Done() const { return pos_ >= size_; }

    // The line at Position(), as ScanLine(text, Position(), limit, out) answers it, and moves past
    // its end ("\r\n" taken as one).
    LineScan Next(std::size_t limit, std::size_t* out) {
        std::size_t count = 0;
        for (;;) {
            if (ends_ != 0) {
                const int at = std::countr_zero(ends_);
                Take(commas_ & ((std::uint64_t{1} << at) - 1), limit, out, count);
                const std::size_t end = base_ + static_cast<std::size_t>(at);
                std::size_t next = end + 1;
                if (data_[end] == '\r' && next < size_ && data_[next] == '\n') ++next;
                pos_ = next;
                if (next - base_ >= 64) {
                    Load(base_ + 64);
                } else {
                    const std::uint64_t unseen = ~std::uint64_t{0} << (next - base_);
                    commas_ &= unseen;
                    ends_ &= unseen;
                }
                return {end, count > limit ? limit + 1 : count};
            }
            Take(commas_, limit, out, count);
            if (base_ + 64 >= size_) {
                pos_ = size_;
                return {size_, count > limit ? limit + 1 : count};
            }
            Load(base_ + 64);
        }
    }

private:
    // The masks of the 64 bytes from `base`, less the bytes before Position().
    void Load(std::size_t base) {
        base_ = base;
        commas_ = 0;
        ends_ = 0;
        if (base >= size_) return;
        const char* block = data_ + base;
        alignas(16) char tail[64];
        if (size_ - base < 64) {
            // Past the text's end: bytes that are neither commas nor line ends.
            std::memset(tail, 0, sizeof tail);
            std::memcpy(tail, block, size_ - base);
            block = tail;
        }
#if defined(__SSE2__)
        const __m128i comma = _mm_set1_epi8(',');
        const __m128i lf = _mm_set1_epi8('\n');
        const __m128i cr = _mm_set1_epi8('\r');
        for (int k = 0; k < 4; ++k) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * k));
            const auto c = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, comma)));
            const auto e = static_cast<std::uint32_t>(
                _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, lf), _mm_cmpeq_epi8(chunk, cr))));
            commas_ |= std::uint64_t{c} << (16 * k);
            ends_ |= std::uint64_t{e} << (16 * k);
        }
#else
        for (int k = 0; k < 64; ++k) {
            commas_ |= std::uint64_t{block[k] == ','} << k;
            ends_ |= std::uint64_t{block[k] == '\n' || block[k] == '\r'} << k;
        }
#endif
        if (pos_ > base) {
            const std::uint64_t unseen = ~std::uint64_t{0} << (pos_ - base);
            commas_ &= unseen;
            ends_ &= unseen;
        }
    }

    // Counts the commas of `mask` and writes their positions while they stay within `limit`,
    // eight at a time without a branch per bit (up to seven past the last, into the slack).
    void Take(std::uint64_t mask, std::size_t limit, std::size_t* out, std::size_t& count) const {
        if (mask == 0) return;
        const std::size_t found = BitCount64(mask);
        if (count + found <= limit) {
            std::size_t* at = out + count;
            for (std::size_t written = 0; written < found; written += 8, at += 8)
                for (int k = 0; k < 8; ++k) {
                    at[k] = base_ + static_cast<std::size_t>(std::countr_zero(mask));
                    mask &= mask - 1;
                }
        }
        count += found;
    }

    static constexpr std::size_t BitCount64(std::uint64_t x) {
#if defined(__POPCNT__)
        return static_cast<std::size_t>(std::popcount(x));
#else
        // See BitCount16: without the instruction std::popcount is a library call.
        x -= (x >> 1) & 0x5555555555555555u;
        x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
        x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
        return static_cast<std::size_t>((x * 0x0101010101010101u) >> 56);
#endif
    }

    const char* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    std::size_t base_ = 0;
    std::uint64_t commas_ = 0;
    std::uint64_t ends_ = 0;
};

// How many bytes of `text` are `a` or `b`.
inline std::size_t CountOf(std::string_view text, char a, char b) {
    const char* data = text.data();
    const std::size_t size = text.size();
    std::size_t count = 0;
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i wantA = _mm_set1_epi8(a);
    const __m128i wantB = _mm_set1_epi8(b);
    const __m128i zero = _mm_setzero_si128();
    while (i + 16 <= size) {
        // Matches counted per byte lane (a match is -1), for at most 255 blocks before a lane
        // could wrap, then summed: no mask or bit count per block.
        __m128i lanes = zero;
        const std::size_t blocks = std::min<std::size_t>((size - i) / 16, 255);
        for (std::size_t k = 0; k < blocks; ++k, i += 16) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
            lanes =
                _mm_sub_epi8(lanes, _mm_or_si128(_mm_cmpeq_epi8(chunk, wantA), _mm_cmpeq_epi8(chunk, wantB)));
        }
        const __m128i sums = _mm_sad_epu8(lanes, zero);
        count += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
                 static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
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
