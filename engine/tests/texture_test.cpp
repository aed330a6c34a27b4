/*
 * Tests the image decoder on PNG files built in memory. A small encoder turns a header, an
 * optional palette and raw rows into filtered, zlib-compressed, checksummed chunks, and the tests
 * compare the decoded RGBA bytes or the exact error text. The encoder does not validate its
 * settings, so the same code also produces the broken images for the rejection tests.
 */
#include "engine/texture.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the most significant byte first, as PNG requires: 0x01020304 becomes 01 02 03 04.
void PutU32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xff));
}

// Lays out length, type, data and CRC. The length counts the data alone, while the CRC covers type
// and data but not the length. A chunk is thus 12 bytes longer than its data, so 3 data bytes give
// 15.
std::string Chunk(const std::string& type, const Bytes& data) {
    std::string out;
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    std::string typed = type + std::string(data.begin(), data.end());
    out += typed;
    PutU32(out, static_cast<std::uint32_t>(
                    crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
    return out;
}

// Samples per pixel for a PNG colour type. Grey (0) and palette (3) both take the default of one.
int Channels(int colour) {
    switch (colour) {
        case 2:
            return 3;
        case 4:
            return 2;
        case 6:
            return 4;
        default:
            return 1;
    }
}

// A small encoder: rows are given unfiltered and packed; each row gets its filter from
// `filters` (cycled), computed forward from the raw bytes.
struct Png {
    std::uint32_t width = 1;
    std::uint32_t height = 1;
    int depth = 8;
    int colour = 6;
    int interlace = 0;
    Bytes palette{};  // RGB triples
    // Unset means that no tRNS chunk is written at all, which differs from a chunk with no data.
    std::optional<Bytes> trns{};
    // One entry per row, already packed into bytes. The number of rows is not checked against
    // height, and a test below relies on that. Neighbouring rows must have equal length, since the
    // encoder reads the row above at the same index.
    std::vector<Bytes> rows{};
    // Must not be empty, because the row number is taken modulo its size.
    std::vector<int> filters = {0};
    // Must be at least 1, as the packed size is divided by it.
    int idatParts = 1;

    std::string Encode() const {
        Bytes filtered;
        // The filters look back by whole bytes, so pixels smaller than a byte still count as one:
        // 1-bit grey gives 1 * 1 / 8 = 0, raised to 1, while 8-bit RGB gives 3.
        const std::size_t bpp = std::max(1, Channels(colour) * depth / 8);
        for (std::size_t y = 0; y < rows.size(); ++y) {
            const int f = filters[y % filters.size()];
            const Bytes& row = rows[y];
            // The filter number is written even when it is not a valid one. The predictor then
            // stays 0 and the row goes out unchanged.
            filtered.push_back(static_cast<std::uint8_t>(f));
            for (std::size_t x = 0; x < row.size(); ++x) {
                // Left, above and above-left neighbours, read from the raw rows and not from the
                // filtered output. Anything outside the image counts as 0.
                const int a = x >= bpp ? row[x - bpp] : 0;
                const int b = y > 0 ? rows[y - 1][x] : 0;
                const int c = y > 0 && x >= bpp ? rows[y - 1][x - bpp] : 0;
                int predictor = 0;
                if (f == 1) predictor = a;
                if (f == 2) predictor = b;
                // Added as int, so the sum does not wrap before halving: 200 and 100 give 150.
                if (f == 3) predictor = (a + b) / 2;
                if (f == 4) {
                    // The Paeth predictor picks the neighbour closest to a + b - c. With a = 10, b
                    // = 30, c = 10 the estimate is 30, the distances are 20, 0 and 20, and b wins.
                    // Ties go to a, then b, then c; the decoder must use the same order or the
                    // rows come out different.
                    const int p = a + b - c;
                    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                    predictor = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
                }
                // The difference wraps modulo 256: 5 - 10 is stored as 251, and adding 10 again
                // yields 261, which is 5 in a byte.
                filtered.push_back(static_cast<std::uint8_t>(row[x] - predictor));
            }
        }
        // compressBound gives the worst-case size for the buffer. compress then overwrites
        // packedSize with the size really used, and the resize cuts off the rest.
        uLongf packedSize = compressBound(static_cast<uLong>(filtered.size()));
        Bytes packed(packedSize);
        compress(packed.data(), &packedSize, filtered.data(), static_cast<uLong>(filtered.size()));
        packed.resize(packedSize);

        std::string out = "\x89PNG\r\n\x1a\n";
        Bytes ihdr;
        for (std::uint32_t v : {width, height}) {
            for (int shift = 24; shift >= 0; shift -= 8)
                ihdr.push_back(static_cast<std::uint8_t>(v >> shift));
        }
        // The two zeros are the compression and filter methods, the only values PNG defines. The
        // header data is 13 bytes, so the IHDR chunk takes 25 and ends at offset 33 of the file.
        ihdr.insert(ihdr.end(), {static_cast<std::uint8_t>(depth), static_cast<std::uint8_t>(colour), 0, 0,
                                 static_cast<std::uint8_t>(interlace)});
        out += Chunk("IHDR", ihdr);
        out += Chunk("tEXt", Bytes{'a', 0, 'b'});  // ancillary chunks are skipped
        if (!palette.empty()) out += Chunk("PLTE", palette);
        if (trns) out += Chunk("tRNS", *trns);
        // The extra 1 keeps the step above zero and the number of chunks within idatParts: 20
        // bytes in 3 parts give a step of 7 and chunks of 7, 7 and 6.
        const std::size_t part = packed.size() / static_cast<std::size_t>(idatParts) + 1;
        for (std::size_t at = 0; at < packed.size(); at += part) {
            out +=
                Chunk("IDAT", Bytes(packed.begin() + static_cast<long>(at),
                                    packed.begin() + static_cast<long>(std::min(packed.size(), at + part))));
        }
        out += Chunk("IEND", {});
        return out;
    }
};

engine::Texture2D MustDecode(const std::string& bytes) {
    std::string error;
    auto tex = engine::DecodeImage(bytes, &error);
    EXPECT_TRUE(tex.has_value()) << error;
    // On failure an empty texture is returned, so the caller's comparisons fail normally and no
    // empty optional is read.
    return tex.value_or(engine::Texture2D{});
}

// Checks as well that a refused image comes with a reason, then returns it for comparison.
std::string DecodeError(const std::string& bytes) {
    std::string error;
    auto tex = engine::DecodeImage(bytes, &error);
    EXPECT_FALSE(tex.has_value());
    EXPECT_FALSE(error.empty());
    return error;
}

TEST(TextureTest, DecodesEveryColourTypeToRgba) {
    struct Case {
        const char* name;
        Png png;
        Bytes rgba;
    };
    const Bytes palette = {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9};
    // Samples of fewer than 8 bits are stretched to 0..255: the 2-bit value 1 becomes 85 and the
    // 4-bit value 3 becomes 51. A grey or RGB transparency key has two bytes per sample and clears
    // the alpha of pixels that match it. For a palette, tRNS lists alpha per entry, and entries
    // past its end stay at 255. The last case must remain last, because its expected bytes are
    // appended through back() below.
    std::vector<Case> cases = {
        {"grey 8", {.width = 2, .colour = 0, .rows = {{0, 200}}}, {0, 0, 0, 255, 200, 200, 200, 255}},
        {"grey 1",
         {.width = 3, .depth = 1, .colour = 0, .rows = {{0b10100000}}},
         {255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255}},
        {"grey 2",
         {.width = 2, .depth = 2, .colour = 0, .rows = {{0b01110000}}},
         {85, 85, 85, 255, 255, 255, 255, 255}},
        {"grey 4",
         {.width = 2, .depth = 4, .colour = 0, .rows = {{0x3f}}},
         {51, 51, 51, 255, 255, 255, 255, 255}},
        {"grey key",
         {.width = 2, .colour = 0, .trns = Bytes{0, 7}, .rows = {{7, 8}}},
         {7, 7, 7, 0, 8, 8, 8, 255}},
        {"rgb", {.width = 2, .colour = 2, .rows = {{1, 2, 3, 4, 5, 6}}}, {1, 2, 3, 255, 4, 5, 6, 255}},
        {"rgb key",
         {.width = 2, .colour = 2, .trns = Bytes{0, 4, 0, 5, 0, 6}, .rows = {{1, 2, 3, 4, 5, 6}}},
         {1, 2, 3, 255, 4, 5, 6, 0}},
        {"grey alpha",
         {.width = 2, .colour = 4, .rows = {{10, 20, 30, 40}}},
         {10, 10, 10, 20, 30, 30, 30, 40}},
        {"rgba", {.width = 1, .colour = 6, .rows = {{1, 2, 3, 4}}}, {1, 2, 3, 4}},
        {"palette 8 with alpha",
         {.width = 3, .colour = 3, .palette = palette, .trns = Bytes{128}, .rows = {{0, 2, 3}}},
         {255, 0, 0, 128, 0, 0, 255, 255, 9, 9, 9, 255}},
        {"palette 2",
         {.width = 3, .depth = 2, .colour = 3, .palette = palette, .rows = {{0b11011000}}},
         {9, 9, 9, 255, 0, 255, 0, 255, 0, 0, 255, 255}},
        {"palette 4",
         {.width = 2, .depth = 4, .colour = 3, .palette = palette, .rows = {{0x21}}},
         {0, 0, 255, 255, 0, 255, 0, 255}},
        {"palette 1",
         {.width = 9, .height = 1, .depth = 1, .colour = 3, .palette = palette, .rows = {{0xff, 0x00}}},
         {}},
    };
    // Nine 1-bit pixels spill into a second byte: eight green, one red.
    for (int i = 0; i < 8; ++i) cases.back().rgba.insert(cases.back().rgba.end(), {0, 255, 0, 255});
    cases.back().rgba.insert(cases.back().rgba.end(), {255, 0, 0, 255});

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto tex = MustDecode(c.png.Encode());
        EXPECT_EQ(tex.width, static_cast<int>(c.png.width));
        EXPECT_EQ(tex.height, 1);
        EXPECT_EQ(tex.rgba, c.rgba);
    }
}

TEST(TextureTest, UndoesEveryFilterAcrossSplitImageData) {
    // Rows with large, changing values so that every predictor wraps around at some point.
    auto rowsOf = [](std::size_t width, std::size_t height, std::size_t channels) {
        std::vector<Bytes> rows(height, Bytes(width * channels));
        // A fixed seed gives the same rows on every run. Unsigned overflow is well defined, and
        // the byte is taken from bits 16 to 23 of each value.
        unsigned seed = 7;
        for (auto& row : rows) {
            for (auto& b : row) {
                seed = seed * 1103515245u + 12345u;
                b = static_cast<std::uint8_t>(seed >> 16);
            }
        }
        return rows;
    };
    // These types have 4, 3 and 1 bytes per pixel, so the left neighbour is tried at three
    // different distances.
    for (int colour : {6, 2, 0}) {
        SCOPED_TRACE(colour);
        const std::size_t channels = static_cast<std::size_t>(Channels(colour));
        Png png{.width = 7, .height = 10, .colour = colour};
        png.rows = rowsOf(7, 10, channels);
        // Nine entries for ten rows, so row 9 starts over with filter 1. Row 0 also has no row
        // above it.
        png.filters = {1, 2, 3, 4, 0, 4, 3, 2, 1};
        // The cuts fall without regard to row boundaries, so the decoder has to treat the IDAT
        // chunks as one stream.
        png.idatParts = 3;
        auto tex = MustDecode(png.Encode());
        // Stops the test on a wrong size, since the loops below index straight into the pixels.
        ASSERT_EQ(tex.rgba.size(), 7u * 10u * 4u);
        for (std::size_t y = 0; y < 10; ++y) {
            for (std::size_t x = 0; x < 7; ++x) {
                const std::uint8_t* px = &tex.rgba[(y * 7 + x) * 4];
                const std::uint8_t* in = &png.rows[y][x * channels];
                const Bytes expected = colour == 6   ? Bytes{in[0], in[1], in[2], in[3]}
                                       : colour == 2 ? Bytes{in[0], in[1], in[2], 255}
                                                     : Bytes{in[0], in[0], in[0], 255};
                ASSERT_EQ(Bytes(px, px + 4), expected) << "at " << x << "," << y;
            }
        }
    }
}

TEST(TextureTest, RejectsBadInputWithAReason) {
    // A valid 2 x 2 RGB image. Most cases below copy it and spoil one thing, so the expected
    // message can be tied to that change.
    const Png good{.width = 2, .height = 2, .colour = 2, .rows = {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}}};
    std::string badCrc = good.Encode();
    // Offset 33 is the end of IHDR, and 8 more skip the next chunk's length and type. A chunk that
    // is otherwise ignored must still have a correct CRC.
    badCrc[33 + 8] ^= 1;  // a data byte of the tEXt chunk that follows IHDR

    Png interlaced = good;
    interlaced.interlace = 1;
    Png huge = good;
    // Only 32770 pixels in all, so it is the width that gets refused; the next case has 81 million
    // pixels. Both keep the rows of the 2 x 2 image, so the size has to be rejected before the
    // lack of data is noticed.
    huge.width = 16385;
    Png tooManyPixels = good;
    tooManyPixels.width = tooManyPixels.height = 9000;
    Png sixteen = good;
    sixteen.depth = 16;
    Png badFilter = good;
    badFilter.filters = {0, 5};
    Png shortData = good;
    // The header still promises two rows.
    shortData.rows.pop_back();
    Png noPalette{.colour = 3, .rows = {{0}}};
    Png badIndex{.width = 2, .colour = 3, .palette = {1, 2, 3}, .rows = {{0, 1}}};
    std::string unknownCritical = good.Encode();
    // Placed right after IHDR. In PNG a capital first letter marks a chunk as critical, so a
    // decoder that does not know it may not skip it. Chunk gives it a valid CRC, which leaves the
    // type as the only reason to refuse.
    unknownCritical.insert(33, Chunk("ZZZZ", {1}));
    // Reuses the good image's 25-byte IHDR chunk. The IDAT chunk has a correct CRC, so the failure
    // must come from decompressing its contents.
    std::string corruptZlib = "\x89PNG\r\n\x1a\n" + good.Encode().substr(8, 25) +
                              Chunk("IDAT", Bytes{0x78, 0x9c, 0xff, 0xff, 0xff}) + Chunk("IEND", {});

    struct Case {
        std::string bytes;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"", "not a PNG image"},
        {"GIF89a....", "not a PNG image"},
        {badCrc, "bad CRC in chunk tEXt"},
        {interlaced.Encode(), "interlaced PNG not supported"},
        {huge.Encode(), "image too large (16385x2)"},
        {tooManyPixels.Encode(), "image too large (9000x9000)"},
        {sixteen.Encode(), "16-bit PNG not supported"},
        {badFilter.Encode(), "bad filter type 5"},
        {shortData.Encode(), "image data too short"},
        {noPalette.Encode(), "palette missing"},
        {badIndex.Encode(), "palette index out of range"},
        {unknownCritical, "unsupported critical chunk ZZZZ"},
        {corruptZlib, "corrupt image data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(DecodeError(c.bytes), c.error);
    }
}

TEST(TextureTest, EveryTruncationFailsCleanly) {
    const Png png{.width = 3,
                  .height = 3,
                  .colour = 6,
                  .rows = {Bytes(12, 1), Bytes(12, 2), Bytes(12, 3)},
                  .filters = {4},
                  .idatParts = 2};
    const std::string whole = png.Encode();
    // Shows that the uncut file decodes, so each failure below is due to the cut.
    ASSERT_TRUE(engine::DecodeImage(whole).has_value());
    // Runs from the empty string to a file that lacks just its last byte. Even that one must fail,
    // although all the image data is present.
    for (std::size_t n = 0; n < whole.size(); ++n) {
        SCOPED_TRACE(n);
        // Copied, so that a read past the end is caught by the address checker.
        const std::string cut = whole.substr(0, n);
        EXPECT_FALSE(engine::DecodeImage(cut).has_value());
    }
}

}  // namespace
