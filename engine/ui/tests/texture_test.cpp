/*
 * Checks image decoding and encoding on pictures that are built in memory, so the expected pixels
 * are known exactly. Small specs are turned into PNG or JPEG bytes by calling libpng and libjpeg
 * directly, then go through engine::DecodeImage, and the resulting size and RGBA bytes are
 * compared with values written by hand or computed by the rule that filled the picture. PNG must
 * match byte for byte, JPEG within a small tolerance. The refusal tests start from a valid
 * picture, patch, damage or cut its bytes, and look for a reason in the error text. The last test
 * sends pixels through the engine's own PNG encoder and back.
 */
#include "engine/ui/texture.h"

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE and size_t first
#include <jpeglib.h>
// clang-format on
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A PNG as libpng writes it: rows are given as stored (packed, 16-bit samples big-endian).
struct PngSpec {
    // The defaults describe a 1 x 1 picture of 8-bit RGBA, so a case names just the fields in
    // which it differs.
    std::uint32_t width = 1;
    std::uint32_t height = 1;
    int depth = 8;
    int colour = PNG_COLOR_TYPE_RGB_ALPHA;
    bool interlaced = false;
    std::vector<png_color> palette{};
    Bytes paletteAlpha{};               // tRNS of a palette picture
    std::optional<png_color_16> key{};  // tRNS of a grey or RGB picture
    // Needs one entry per picture row, since png_write_image reads as many row pointers as the
    // height says. A row holds width x channels x depth bits, rounded up to whole bytes: nine
    // 1-bit pixels take two bytes.
    std::vector<Bytes> rows{};
};

// libpng's write callback. The io pointer is the string that WritePng registered, and each call
// appends the next piece of the file to it.
void AppendPng(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// Holds the libpng calls that may fail. An error jumps back to the setjmp and skips destructors on
// the way, so this function keeps no C++ objects of its own; the vectors and the output string
// live in WritePng.
bool WriteRows(png_structp png, png_infop info, const PngSpec& spec, png_bytepp rows) {
    // Zero on the first pass; after a libpng error control returns here with a non-zero value and
    // the caller gets false.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, spec.width, spec.height, spec.depth, spec.colour,
                 spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!spec.palette.empty()) {
        png_set_PLTE(png, info, spec.palette.data(), static_cast<int>(spec.palette.size()));
    }
    if (!spec.paletteAlpha.empty()) {
        png_set_tRNS(png, info, spec.paletteAlpha.data(), static_cast<int>(spec.paletteAlpha.size()),
                     nullptr);
    }
    // The key is one grey or RGB sample value, so the alpha list stays null and its count 0;
    // libpng copies the value into info.
    if (spec.key) png_set_tRNS(png, info, nullptr, 0, &*spec.key);
    png_write_info(png, info);
    // The rows are given at full width even for an interlaced picture; libpng picks the pixels for
    // each of the seven passes itself.
    if (spec.interlaced) png_set_interlace_handling(png);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

// Encodes the spec into a string. If libpng fails, the test is marked as failed and the string
// holds whatever was written up to then.
std::string WritePng(const PngSpec& spec) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, AppendPng, nullptr);
    // libpng takes pointers to non-const bytes while the spec is const, hence the copy. It must
    // not grow or shrink once the pointers are taken.
    std::vector<Bytes> rows = spec.rows;
    std::vector<png_bytep> pointers;
    for (auto& row : rows) pointers.push_back(row.data());
    const bool written = WriteRows(png, info, spec, pointers.data());
    // Reached after success and failure alike, because WriteRows turns the jump into a return
    // value. It frees both structs.
    png_destroy_write_struct(&png, &info);
    EXPECT_TRUE(written);
    return out;
}

struct JpegSpec {
    int width = 32;
    int height = 32;
    // A grey picture uses just the low byte of each quarter's colour.
    bool grey = false;
    bool progressive = false;
    // Each 16 x 16 quarter one colour: top left, top right, bottom left, bottom right.
    std::uint32_t quarters[4] = {0xff0000, 0x00ff00, 0x0000ff, 0x808080};
};

// Used both to fill the picture and to check it, so the two cannot drift apart. In a 32 x 32
// picture, x = 20, y = 5 gives 0 + 1, the top right colour; for 21 x 13 the halves begin at x = 10
// and y = 6.
std::uint32_t QuarterColour(const JpegSpec& spec, int x, int y) {
    return spec.quarters[(y >= spec.height / 2 ? 2 : 0) + (x >= spec.width / 2 ? 1 : 0)];
}

std::string WriteJpeg(const JpegSpec& spec) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    // Set before jpeg_create_compress, which can already report errors through it.
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    // A null buffer of size 0 makes libjpeg allocate the memory with malloc and enlarge it as
    // needed.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(spec.width);
    cinfo.image_height = static_cast<JDIMENSION>(spec.height);
    cinfo.input_components = spec.grey ? 1 : 3;
    cinfo.in_color_space = spec.grey ? JCS_GRAYSCALE : JCS_RGB;
    // Reads the input colour space set above and fills in the component table. It has to run
    // before the sampling factors and the progressive script are set, or it would overwrite them.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 100, TRUE);
    // No chroma subsampling, so every 8 x 8 block of one colour stays exactly that colour.
    cinfo.comp_info[0].h_samp_factor = cinfo.comp_info[0].v_samp_factor = 1;
    if (spec.progressive) jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    Bytes row(static_cast<std::size_t>(spec.width) * static_cast<std::size_t>(cinfo.input_components));
    // jpeg_write_scanlines advances next_scanline, so the loop ends once the last row has been
    // handed over.
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = static_cast<int>(cinfo.next_scanline);
        for (int x = 0; x < spec.width; ++x) {
            const std::uint32_t c = QuarterColour(spec, x, y);
            if (spec.grey) {
                row[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(c);
            } else {
                // Splits 0xRRGGBB into three bytes: 0x336699 becomes 51, 102, 153.
                row[static_cast<std::size_t>(x) * 3] = static_cast<std::uint8_t>(c >> 16);
                row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<std::uint8_t>(c >> 8);
                row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<std::uint8_t>(c);
            }
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    // Finishing writes the remaining data and stores the final buffer address and size, so the
    // string can be built only after this call.
    jpeg_finish_compress(&cinfo);
    std::string out(reinterpret_cast<const char*>(buffer), size);
    jpeg_destroy_compress(&cinfo);
    // The buffer belongs to the caller; destroying the compressor leaves it allocated.
    std::free(buffer);
    return out;
}

// Decodes bytes that are expected to be valid. On failure it records the decoder's reason and
// returns a default texture, so the caller's comparisons still run without touching an empty
// optional.
engine::Texture2D MustDecode(const std::string& bytes) {
    std::string error;
    auto tex = engine::DecodeImage(bytes, &error);
    EXPECT_TRUE(tex.has_value()) << error;
    return tex.value_or(engine::Texture2D{});
}

// Deterministic bytes that change fast, so that every filter and every interlace pass matters.
Bytes Noise(std::size_t count, unsigned seed) {
    Bytes out(count);
    for (auto& b : out) {
        // Unsigned arithmetic wraps modulo 2^32, so a seed gives the same bytes on each run.
        seed = seed * 1103515245u + 12345u;
        // Takes bits 16 to 23, since the low bits of such a generator repeat after a short period.
        b = static_cast<std::uint8_t>(seed >> 16);
    }
    return out;
}

// --- PNG --------------------------------------------------------------------------------------

struct PngCase {
    // Becomes the end of the test's name, so it has to be unique in the list and made of letters
    // and digits.
    const char* name;
    PngSpec png;
    // The expected pixels, four bytes each, row after row from the top.
    Bytes rgba;
};

// Four colours, as many as a 2-bit index can name, so rows of random bits hold no index outside
// the palette.
const std::vector<png_color> kPalette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {9, 9, 9}};

// 16-bit samples are k * 257 (the byte k twice), which scales to exactly k.
std::vector<PngCase> PngCases() {
    // Pixels narrower than a byte start at its high bits, and grey samples are stretched to
    // 0..255: 1-bit by 255, 2-bit by 85, 4-bit by 17. Grey2's 0b0111 is thus 1 and 3, giving 85
    // and 255. A key is compared in the stored depth, before stretching: in Grey4Key the sample 3
    // equals the key and comes out as 51 with alpha 0.
    std::vector<PngCase> cases = {
        {"Grey1",
         {.width = 3, .depth = 1, .colour = PNG_COLOR_TYPE_GRAY, .rows = {{0b10100000}}},
         {255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255}},
        {"Grey2",
         {.width = 2, .depth = 2, .colour = PNG_COLOR_TYPE_GRAY, .rows = {{0b01110000}}},
         {85, 85, 85, 255, 255, 255, 255, 255}},
        {"Grey4Key",
         {.width = 2,
          .depth = 4,
          .colour = PNG_COLOR_TYPE_GRAY,
          .key = png_color_16{0, 0, 0, 0, 3},
          .rows = {{0x3f}}},
         {51, 51, 51, 0, 255, 255, 255, 255}},
        {"Grey8Key",
         {.width = 2, .colour = PNG_COLOR_TYPE_GRAY, .key = png_color_16{0, 0, 0, 0, 7}, .rows = {{7, 8}}},
         {7, 7, 7, 0, 8, 8, 8, 255}},
        {"Grey16",
         {.width = 2, .depth = 16, .colour = PNG_COLOR_TYPE_GRAY, .rows = {{10, 10, 200, 200}}},
         {10, 10, 10, 255, 200, 200, 200, 255}},
        {"GreyAlpha8",
         {.width = 2, .colour = PNG_COLOR_TYPE_GRAY_ALPHA, .rows = {{10, 20, 30, 40}}},
         {10, 10, 10, 20, 30, 30, 30, 40}},
        {"GreyAlpha16",
         {.width = 1, .depth = 16, .colour = PNG_COLOR_TYPE_GRAY_ALPHA, .rows = {{60, 60, 70, 70}}},
         {60, 60, 60, 70}},
        {"Rgb8Key",
         {.width = 2,
          .colour = PNG_COLOR_TYPE_RGB,
          .key = png_color_16{0, 4, 5, 6, 0},
          .rows = {{1, 2, 3, 4, 5, 6}}},
         {1, 2, 3, 255, 4, 5, 6, 0}},
        {"Rgb16Key",
         {.width = 2,
          .depth = 16,
          .colour = PNG_COLOR_TYPE_RGB,
          .key = png_color_16{0, 1 * 257, 2 * 257, 3 * 257, 0},
          .rows = {{1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6}}},
         {1, 2, 3, 0, 4, 5, 6, 255}},
        {"Rgb8", {.width = 1, .colour = PNG_COLOR_TYPE_RGB, .rows = {{1, 2, 3}}}, {1, 2, 3, 255}},
        {"Rgba8", {.width = 1, .rows = {{1, 2, 3, 4}}}, {1, 2, 3, 4}},
        {"Rgba16",
         {.width = 1, .depth = 16, .rows = {{1, 1, 128, 128, 254, 254, 255, 255}}},
         {1, 128, 254, 255}},
        {"Palette1",
         {.width = 9,
          .depth = 1,
          .colour = PNG_COLOR_TYPE_PALETTE,
          .palette = {kPalette[0], kPalette[1]},
          .rows = {{0xff, 0x00}}},
         {}},
        {"Palette2",
         {.width = 3,
          .depth = 2,
          .colour = PNG_COLOR_TYPE_PALETTE,
          .palette = kPalette,
          .rows = {{0b11011000}}},
         {9, 9, 9, 255, 0, 255, 0, 255, 0, 0, 255, 255}},
        {"Palette4",
         {.width = 2, .depth = 4, .colour = PNG_COLOR_TYPE_PALETTE, .palette = kPalette, .rows = {{0x21}}},
         {0, 0, 255, 255, 0, 255, 0, 255}},
        // Fewer alpha values than colours: the rest are opaque.
        {"Palette8Alpha",
         {.width = 3,
          .colour = PNG_COLOR_TYPE_PALETTE,
          .palette = kPalette,
          .paletteAlpha = {128, 0},
          .rows = {{0, 1, 3}}},
         {255, 0, 0, 128, 0, 255, 0, 0, 9, 9, 9, 255}},
    };
    // Nine 1-bit pixels spill into a second byte: eight green, one red.
    Bytes& nine = std::find_if(cases.begin(), cases.end(), [](const PngCase& c) {
                      // Built as a string so that the text is compared and not the pointers. The
                      // result is dereferenced directly, so the list has to contain this name. The
                      // reference is used up before the push_back calls below, which may move the
                      // elements.
                      return std::string(c.name) == "Palette1";
                  })->rgba;
    // 0xff holds eight indices of 1, the second palette colour; the ninth pixel is the top bit of
    // 0x00, index 0.
    for (int i = 0; i < 8; ++i) nine.insert(nine.end(), {0, 255, 0, 255});
    nine.insert(nine.end(), {255, 0, 0, 255});

    // Interlaced pictures large enough for every one of the seven passes.
    PngCase rgba{"InterlacedRgba8", {.width = 9, .height = 9, .interlaced = true}, {}};
    // Stored and decoded bytes are the same for 8-bit RGBA, so one row of 9 x 4 = 36 bytes serves
    // as input and as expectation.
    for (unsigned y = 0; y < 9; ++y) {
        rgba.png.rows.push_back(Noise(9 * 4, y + 1));
        rgba.rgba.insert(rgba.rgba.end(), rgba.png.rows.back().begin(), rgba.png.rows.back().end());
    }
    cases.push_back(rgba);
    PngCase grey{"InterlacedGrey16",
                 {.width = 10, .height = 9, .depth = 16, .colour = PNG_COLOR_TYPE_GRAY, .interlaced = true},
                 {}};
    for (unsigned y = 0; y < 9; ++y) {
        const Bytes values = Noise(10, y + 20);
        Bytes row;
        // Ten samples make 20 stored bytes but 40 expected ones, because grey is spread over three
        // channels and gets an opaque alpha.
        for (auto v : values) {
            row.insert(row.end(), {v, v});
            grey.rgba.insert(grey.rgba.end(), {v, v, v, 255});
        }
        grey.png.rows.push_back(row);
    }
    cases.push_back(grey);
    PngCase palette{"InterlacedPalette2",
                    {.width = 11,
                     .height = 8,
                     .depth = 2,
                     .colour = PNG_COLOR_TYPE_PALETTE,
                     .interlaced = true,
                     .palette = kPalette,
                     .paletteAlpha = {7}},
                    {}};
    for (unsigned y = 0; y < 8; ++y) {
        // The last byte is masked before the indices are read, so the encoded row and the expected
        // pixels come from the same bits.
        Bytes row = Noise(3, y + 40);
        row[2] &= 0xc0;  // eleven pixels: the last byte holds one
        for (int x = 0; x < 11; ++x) {
            // Four indices per byte, the first in the top bits: x = 5 reads byte 1 shifted right
            // by 4.
            const int index = (row[static_cast<std::size_t>(x / 4)] >> (6 - 2 * (x % 4))) & 3;
            const png_color c = kPalette[static_cast<std::size_t>(index)];
            // The alpha list has one entry, so index 0 gets 7 and the other colours stay opaque.
            palette.rgba.insert(palette.rgba.end(),
                                {c.red, c.green, c.blue, std::uint8_t(index == 0 ? 7 : 255)});
        }
        palette.png.rows.push_back(row);
    }
    cases.push_back(palette);
    return cases;
}

// GoogleTest finds this by argument type and prints the name in messages in place of a dump of the
// struct's bytes.
void PrintTo(const PngCase& c, std::ostream* os) {
    *os << c.name;
}

class PngDecodeTest : public ::testing::TestWithParam<PngCase> {};

// PNG is lossless, so the whole pixel buffer has to be equal, with no tolerance.
TEST_P(PngDecodeTest, DecodesToRgba) {
    const PngCase& c = GetParam();
    const auto tex = MustDecode(WritePng(c.png));
    EXPECT_EQ(tex.width, static_cast<int>(c.png.width));
    EXPECT_EQ(tex.height, static_cast<int>(c.png.height));
    EXPECT_EQ(tex.rgba, c.rgba);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, PngDecodeTest, ::testing::ValuesIn(PngCases()),
                         [](const ::testing::TestParamInfo<PngCase>& info) {
                             return std::string(info.param.name);
                         });

// --- JPEG -------------------------------------------------------------------------------------

struct JpegCase {
    const char* name;
    JpegSpec jpeg;
};

void PrintTo(const JpegCase& c, std::ostream* os) {
    *os << c.name;
}

class JpegDecodeTest : public ::testing::TestWithParam<JpegCase> {};

// The size checks are fatal because the loop indexes the pixel buffer by them. Colours may be off
// by 3, since the conversion to YCbCr and back rounds; alpha is not stored in the file and must be
// exactly 255.
TEST_P(JpegDecodeTest, DecodesToRgba) {
    const JpegSpec& spec = GetParam().jpeg;
    const auto tex = MustDecode(WriteJpeg(spec));
    ASSERT_EQ(tex.width, spec.width);
    ASSERT_EQ(tex.height, spec.height);
    ASSERT_EQ(tex.rgba.size(), static_cast<std::size_t>(spec.width * spec.height * 4));
    for (int y = 0; y < spec.height; ++y) {
        for (int x = 0; x < spec.width; ++x) {
            const std::uint32_t c = QuarterColour(spec, x, y);
            const std::uint8_t* px = &tex.rgba[static_cast<std::size_t>(y * spec.width + x) * 4];
            // The shift binds tighter than the mask, so c >> 16 & 0xff is the red byte. For grey,
            // all three channels must equal the low byte.
            const int expected[3] = {spec.grey ? int(c & 0xff) : int(c >> 16 & 0xff),
                                     spec.grey ? int(c & 0xff) : int(c >> 8 & 0xff), int(c & 0xff)};
            // Fatal as well, so a wrong picture stops at its first bad pixel and does not report
            // hundreds.
            for (int i = 0; i < 3; ++i) ASSERT_NEAR(px[i], expected[i], 3) << "at " << x << "," << y;
            ASSERT_EQ(px[3], 255);
        }
    }
}

// OddSize has one colour throughout: its quarters would meet at x = 10 and y = 6, inside 8 x 8
// blocks, where the colours would blur into each other. Its sides are no multiples of 8, so the
// blocks at the right and bottom edges are only partly used.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, JpegDecodeTest,
    ::testing::Values(JpegCase{"Baseline", {}}, JpegCase{"Progressive", {.progressive = true}},
                      JpegCase{"Grey", {.grey = true, .quarters = {0, 100, 200, 255}}},
                      JpegCase{
                          "OddSize",
                          {.width = 21, .height = 13, .quarters = {0x336699, 0x336699, 0x336699, 0x336699}}}),
    [](const ::testing::TestParamInfo<JpegCase>& info) { return std::string(info.param.name); });

// --- refusals ---------------------------------------------------------------------------------

// The JPEG with its frame header's height and width replaced.
std::string WithJpegSize(std::string jpeg, std::uint16_t width, std::uint16_t height) {
    // Starts after the two-byte start marker and takes the first FF C0 (baseline) or FF C2
    // (progressive) it meets. The bound keeps the writes up to i + 8 inside the string.
    for (std::size_t i = 2; i + 9 < jpeg.size(); ++i) {
        const auto marker = static_cast<unsigned char>(jpeg[i + 1]);
        if (static_cast<unsigned char>(jpeg[i]) == 0xff && (marker == 0xc0 || marker == 0xc2)) {
            // Marker, two length bytes and one precision byte come first, then the height before
            // the width, high byte first: 20000 is 4E 20.
            jpeg[i + 5] = static_cast<char>(height >> 8);
            jpeg[i + 6] = static_cast<char>(height);
            jpeg[i + 7] = static_cast<char>(width >> 8);
            jpeg[i + 8] = static_cast<char>(width);
            return jpeg;
        }
    }
    ADD_FAILURE() << "no frame header";
    return jpeg;
}

// The PNG with its header claiming another size (and a matching checksum).
std::string WithPngSize(std::string png, std::uint32_t width, std::uint32_t height) {
    // The signature takes 8 bytes, the chunk's length and type 4 each, so the width starts at 16
    // and the height at 20. Both are big-endian: 8000 becomes 00 00 1F 40.
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = static_cast<char>(width >> (24 - 8 * i));
        png[20 + i] = static_cast<char>(height >> (24 - 8 * i));
    }
    // The checksum covers the chunk type and its 13 data bytes, 17 bytes from offset 12. Without a
    // new one, the decoder would have a checksum error to report and the claimed size would go
    // untested.
    const auto crc =
        static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17));
    for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
    return png;
}

// Each case has to fail, and for the intended reason: the message must contain the given text.
TEST(TextureTest, RejectsBadInputWithAReason) {
    const PngSpec small{
        .width = 2, .height = 2, .colour = PNG_COLOR_TYPE_RGB, .rows = {Noise(6, 1), Noise(6, 2)}};
    const std::string png = WritePng(small);
    std::string badCrc = png;
    // The stored checksum stays as it was, so it no longer fits the header.
    badCrc[20] ^= 1;  // a byte of the height in the header
    std::string noPalette = WritePng({.colour = PNG_COLOR_TYPE_PALETTE, .palette = kPalette, .rows = {{0}}});
    // Signature and header chunk end at 8 + 25 = 33. A chunk has 12 bytes besides its data, so 12
    // + 3 x 4 = 24 bytes go.
    noPalette.erase(33, 12 + 3 * kPalette.size());  // the PLTE chunk right after the header
    const std::string jpeg = WriteJpeg({});
    std::string badHuffman = jpeg;
    // Overwrites the second half but keeps the two-byte end marker, so the file is damaged and not
    // merely cut short.
    for (std::size_t i = badHuffman.size() / 2; i < badHuffman.size() - 2; ++i) badHuffman[i] = '\x55';

    struct Case {
        const char* name;
        std::string bytes;
        const char* error;
    };
    // The claimed sizes hit different checks: 9000 x 9000 is 81 million pixels and refused as too
    // large, while 8000 x 8000, 64 million, passes that limit and is refused because the few bytes
    // present cannot fill it.
    const Case cases[] = {
        {"empty", "", "not a PNG or JPEG image"},
        {"other format", "GIF89a....", "not a PNG or JPEG image"},
        {"bad checksum", badCrc, "CRC"},
        {"too wide", WithPngSize(png, 16385, 2), "image too large (16385x2)"},
        {"too many pixels", WithPngSize(png, 9000, 9000), "image too large (9000x9000)"},
        {"small file claiming a large picture", WithPngSize(png, 8000, 8000),
         "too little image data for 8000x8000"},
        {"palette missing", noPalette, "PNG: "},
        {"JPEG too large", WithJpegSize(jpeg, 20000, 20000), "image too large (20000x20000)"},
        {"JPEG too many pixels", WithJpegSize(jpeg, 16000, 16000), "image too large (16000x16000)"},
        {"JPEG with damaged data", badHuffman, "JPEG: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(engine::DecodeImage(c.bytes, &error).has_value());
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(TextureTest, EveryTruncationFailsCleanly) {
    PngSpec interlaced{.width = 5, .height = 5, .interlaced = true};
    for (unsigned y = 0; y < 5; ++y) interlaced.rows.push_back(Noise(20, y));
    for (const std::string& whole : {WritePng(interlaced), WriteJpeg({.width = 16, .height = 16}),
                                     WriteJpeg({.width = 16, .height = 16, .progressive = true})}) {
        // The whole file has to decode first; otherwise the failures below would say nothing about
        // the cut.
        ASSERT_TRUE(engine::DecodeImage(whole).has_value());
        // Runs from the empty string to a file that lacks just its last byte.
        for (std::size_t n = 0; n < whole.size(); ++n) {
            SCOPED_TRACE(n);
            // Copied, so that a read past the end is caught by the address checker.
            const std::string cut = whole.substr(0, n);
            std::string error;
            EXPECT_FALSE(engine::DecodeImage(cut, &error).has_value());
            EXPECT_FALSE(error.empty());
        }
    }
}

// Round trip of 7 x 3 x 4 = 84 bytes, followed by sizes the encoder has to refuse.
TEST(TextureTest, EncodedPngDecodesToTheSamePixels) {
    const Bytes pixels = Noise(7 * 3 * 4, 5);
    std::string error;
    const auto png = engine::EncodePngImage(7, 3, pixels, &error);
    ASSERT_TRUE(png) << error;
    const auto tex = MustDecode(*png);
    EXPECT_EQ(tex.width, 7);
    EXPECT_EQ(tex.height, 3);
    EXPECT_EQ(tex.rgba, pixels);

    // 7 x 2 pixels need 56 bytes, but 84 are given.
    EXPECT_FALSE(engine::EncodePngImage(7, 2, pixels, &error));
    EXPECT_NE(error.find("does not match"), std::string::npos);
    // No pixels is exactly what 0 x 3 would need, so the refusal has to come from the zero side
    // itself.
    EXPECT_FALSE(engine::EncodePngImage(0, 3, {}, &error));
    EXPECT_FALSE(engine::EncodePngImage(engine::kMaxImageSide + 1, 1, {}, &error));
}

}  // namespace
