/*
 * Turns the bytes of a PNG into 8-bit RGBA: one pass over the chunks, then three steps on the
 * pixel data. Decode checks each chunk's length and CRC and gathers header, palette, transparency
 * and compressed data. It then calls Inflate, Unfilter and ToRgba in that order, because the
 * filters work on packed bytes and a pixel can be read only once they are undone. ParseHeader
 * works out the row sizes the later steps rely on. Bad input is thrown as PngError, which
 * DecodeImage turns into an empty result with a message.
 */
#include "engine/texture.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace engine {

namespace {

constexpr std::uint32_t kMaxSide = 16384;
// Applies on top of the side limit: 8192x8192 is exactly 67108864 pixels and passes, while
// 16384x16384 has legal sides but four times too many pixels.
constexpr std::uint64_t kMaxPixels = 64ull * 1024 * 1024;
constexpr std::array<std::uint8_t, 8> kSignature = {137, 80, 78, 71, 13, 10, 26, 10};

struct PngError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::uint32_t ReadU32(const std::uint8_t* p) {
    // Big-endian. The bytes are widened to unsigned before the shift, as a top byte of 128 or more
    // shifted by 24 would not fit a signed int.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

struct Header {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int bitDepth = 0;
    int colourType = 0;
    int channels = 0;
    // Bytes per complete pixel for the filters (at least 1) and bytes per packed row.
    std::size_t filterStride = 0;
    std::size_t rowBytes = 0;
};

Header ParseHeader(const std::uint8_t* d, std::uint32_t length) {
    // Checked first, because the fixed offsets below read up to d[12].
    if (length != 13) throw PngError("bad IHDR length");
    Header h;
    h.width = ReadU32(d);
    h.height = ReadU32(d + 4);
    h.bitDepth = d[8];
    h.colourType = d[9];
    if (d[10] != 0 || d[11] != 0) throw PngError("unknown compression or filter method");
    if (d[12] == 1) throw PngError("interlaced PNG not supported");
    if (d[12] != 0) throw PngError("unknown interlace method");
    if (h.width == 0 || h.height == 0) throw PngError("empty image");
    if (h.width > kMaxSide || h.height > kMaxSide ||
        std::uint64_t{h.width} * std::uint64_t{h.height} > kMaxPixels) {
        throw PngError("image too large (" + std::to_string(h.width) + "x" + std::to_string(h.height) + ")");
    }
    switch (h.colourType) {
        case 0:
            h.channels = 1;
            break;
        case 2:
            h.channels = 3;
            break;
        case 3:
            h.channels = 1;
            break;
        case 4:
            h.channels = 2;
            break;
        case 6:
            h.channels = 4;
            break;
        default:
            throw PngError("unknown colour type " + std::to_string(h.colourType));
    }
    const int depth = h.bitDepth;
    // Only the one-channel types, grey and palette, may pack several pixels into a byte.
    const bool packable = h.colourType == 0 || h.colourType == 3;
    // 16 bits is legal PNG for the other colour types and gets its own message; with a palette it
    // falls through to the bad depth error below.
    if (depth == 16 && h.colourType != 3) throw PngError("16-bit PNG not supported");
    if (!(depth == 8 || (packable && (depth == 1 || depth == 2 || depth == 4)))) {
        throw PngError("bad bit depth " + std::to_string(depth) + " for colour type " +
                       std::to_string(h.colourType));
    }
    const std::size_t bitsPerPixel = static_cast<std::size_t>(h.channels) * static_cast<std::size_t>(depth);
    // The filters work on whole bytes, so a 1-bit picture, where the division gives 0, still looks
    // back one byte.
    h.filterStride = std::max<std::size_t>(1, bitsPerPixel / 8);
    // Rounded up, since each row starts on a fresh byte: 10 pixels of 1 bit take (10 + 7) / 8 = 2
    // bytes.
    h.rowBytes = (std::size_t{h.width} * bitsPerPixel + 7) / 8;
    return h;
}

// Inflates into a buffer that grows with the data actually present, so a small file claiming
// a huge picture costs no more than it decompresses to.
std::vector<std::uint8_t> Inflate(const std::vector<std::uint8_t>& compressed, std::size_t expected) {
    if (compressed.size() > 0xffffffffu) throw PngError("image data too large");
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) throw PngError("zlib failed to start");
    // Starts at four times the input, at least 4096 bytes and at most `expected`. With 2000 bytes
    // in and 100000 expected the sizes can run 8000, 16000, 32000, 64000, 100000.
    std::vector<std::uint8_t> out(
        std::min<std::size_t>(expected, std::max<std::size_t>(compressed.size() * 4, 4096)));
    zs.next_in = const_cast<Bytef*>(compressed.data());
    zs.avail_in = static_cast<uInt>(compressed.size());
    std::size_t produced = 0;
    int rc = Z_OK;
    while (produced < expected) {
        if (produced == out.size()) out.resize(std::min(expected, out.size() * 2));
        // Set again on each turn, because a resize may have moved the buffer.
        zs.next_out = out.data() + produced;
        zs.avail_out = static_cast<uInt>(out.size() - produced);
        rc = inflate(&zs, Z_NO_FLUSH);
        produced = out.size() - zs.avail_out;
        if (rc == Z_STREAM_END) break;
        // A full output buffer is no failure: the next turn grows it and goes on. Z_BUF_ERROR with
        // room left means the input ran out, so the loop ends and the size check below reports it.
        if (rc != Z_OK && !(rc == Z_BUF_ERROR && zs.avail_out == 0)) break;
    }
    // Released before the checks below, which throw.
    inflateEnd(&zs);
    if (rc == Z_DATA_ERROR || rc == Z_NEED_DICT || rc == Z_MEM_ERROR) throw PngError("corrupt image data");
    if (produced < expected) throw PngError("image data too short");
    out.resize(expected);
    return out;
}

// Picks whichever of left, above and upper left lies nearest to a + b - c. Ties must go to a, then
// b, as the encoder made the same choice. For a = 10, b = 20, c = 15 the estimate is 15, the
// distances are 5, 5 and 0, and c is returned.
std::uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
    return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

// Undoes the row filters in place; each row is its filter byte followed by `rowBytes`.
void Unfilter(std::vector<std::uint8_t>& data, const Header& h) {
    const std::size_t stride = h.rowBytes + 1;
    const std::size_t bpp = h.filterStride;
    for (std::size_t y = 0; y < h.height; ++y) {
        std::uint8_t* row = data.data() + y * stride + 1;
        // The first row has no row above it; its missing neighbours count as 0, like those left of
        // the first pixel.
        const std::uint8_t* prev = y > 0 ? data.data() + (y - 1) * stride + 1 : nullptr;
        const int filter = row[-1];
        // Must run left to right and top to bottom: a, b and c have to be bytes already restored,
        // not filtered ones.
        for (std::size_t x = 0; x < h.rowBytes; ++x) {
            const int a = x >= bpp ? row[x - bpp] : 0;
            const int b = prev ? prev[x] : 0;
            const int c = prev && x >= bpp ? prev[x - bpp] : 0;
            switch (filter) {
                case 0:
                    break;
                case 1:
                    // The cast keeps the low 8 bits, as the filters count modulo 256: 200 + 100
                    // gives 44.
                    row[x] = static_cast<std::uint8_t>(row[x] + a);
                    break;
                case 2:
                    row[x] = static_cast<std::uint8_t>(row[x] + b);
                    break;
                case 3:
                    // The sum is an int and keeps its ninth bit: 255 and 254 average to 254.
                    row[x] = static_cast<std::uint8_t>(row[x] + ((a + b) >> 1));
                    break;
                case 4:
                    row[x] = static_cast<std::uint8_t>(row[x] + Paeth(a, b, c));
                    break;
                default:
                    throw PngError("bad filter type " + std::to_string(filter));
            }
        }
    }
}

// Palette entries are RGBA, opaque until a tRNS chunk gives them another alpha. The key is the one
// grey or RGB sample drawn fully transparent, and it counts only while hasKey is set.
struct Ancillary {
    std::vector<std::array<std::uint8_t, 4>> palette;
    bool hasKey = false;
    std::array<std::uint16_t, 3> key{};  // grey in [0], or RGB
};

// Expects rows already unfiltered and a header accepted by ParseHeader. Each row still carries its
// filter byte, which is stepped over here.
Texture2D ToRgba(const std::vector<std::uint8_t>& data, const Header& h, const Ancillary& extra) {
    Texture2D tex;
    tex.width = static_cast<int>(h.width);
    tex.height = static_cast<int>(h.height);
    tex.rgba.resize(std::size_t{h.width} * h.height * 4);
    const std::size_t stride = h.rowBytes + 1;
    const int depth = h.bitDepth;
    const int maxValue = (1 << depth) - 1;
    for (std::size_t y = 0; y < h.height; ++y) {
        const std::uint8_t* row = data.data() + y * stride + 1;
        std::uint8_t* out = tex.rgba.data() + y * std::size_t{h.width} * 4;
        for (std::size_t x = 0; x < h.width; ++x, out += 4) {
            switch (h.colourType) {
                case 0:
                case 3: {
                    int v;
                    if (depth == 8) {
                        v = row[x];
                    } else {
                        const std::size_t bit = x * static_cast<std::size_t>(depth);
                        // The leftmost pixel sits in the highest bits. At depth 2, pixel 5 starts
                        // at bit 10: byte 1, shifted right by 8 - 2 - 2 = 4, then masked with 3.
                        v = (row[bit / 8] >> (8 - depth - static_cast<int>(bit % 8))) & maxValue;
                    }
                    if (h.colourType == 3) {
                        // The depth can allow more indices than the palette has: 4 bits reach 15
                        // even when only 5 colours are given.
                        if (static_cast<std::size_t>(v) >= extra.palette.size()) {
                            throw PngError("palette index out of range");
                        }
                        std::memcpy(out, extra.palette[static_cast<std::size_t>(v)].data(), 4);
                    } else {
                        // Stretches the sample to the full range: at depth 2 the values 0 to 3
                        // become 0, 85, 170 and 255.
                        const auto grey = static_cast<std::uint8_t>(v * 255 / maxValue);
                        out[0] = out[1] = out[2] = grey;
                        // The key is compared with the raw sample, not the stretched grey: at
                        // depth 2 a key of 2 matches the pixels drawn as 170.
                        out[3] = extra.hasKey && v == extra.key[0] ? 0 : 255;
                    }
                    break;
                }
                case 2: {
                    const std::uint8_t* p = row + x * 3;
                    out[0] = p[0];
                    out[1] = p[1];
                    out[2] = p[2];
                    out[3] =
                        extra.hasKey && p[0] == extra.key[0] && p[1] == extra.key[1] && p[2] == extra.key[2]
                            ? 0
                            : 255;
                    break;
                }
                case 4: {
                    const std::uint8_t* p = row + x * 2;
                    out[0] = out[1] = out[2] = p[0];
                    out[3] = p[1];
                    break;
                }
                // Colour type 6, already in the output's layout; ParseHeader has refused types
                // outside the five it knows.
                default:
                    std::memcpy(out, row + x * 4, 4);
                    break;
            }
        }
    }
    return tex;
}

Texture2D Decode(std::string_view bytes) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const std::size_t size = bytes.size();
    if (size < kSignature.size() || !std::equal(kSignature.begin(), kSignature.end(), data)) {
        throw PngError("not a PNG image");
    }
    std::size_t pos = kSignature.size();
    bool haveHeader = false;
    bool sawData = false;
    bool ended = false;
    Header header;
    Ancillary extra;
    std::vector<std::uint8_t> compressed;

    while (!ended) {
        // 12 bytes are the least a chunk takes: length, type and CRC of 4 each. The subtraction
        // cannot wrap, because pos only moves past chunks found to fit.
        if (size - pos < 12) throw PngError("truncated PNG");
        const std::uint32_t length = ReadU32(data + pos);
        const std::uint8_t* type = data + pos + 4;
        if (length > 0x7fffffffu || length > size - pos - 12) throw PngError("truncated PNG");
        const std::uint8_t* body = type + 4;
        const std::string name(reinterpret_cast<const char*>(type), 4);
        // The CRC covers the type and the body but not the length field, hence length + 4 from
        // `type`.
        const std::uint32_t crc = static_cast<std::uint32_t>(crc32(crc32(0L, Z_NULL, 0), type, length + 4));
        if (crc != ReadU32(body + length)) throw PngError("bad CRC in chunk " + name);
        pos += std::size_t{length} + 12;

        if (!haveHeader && name != "IHDR") throw PngError("IHDR missing");
        if (name == "IHDR") {
            if (haveHeader) throw PngError("second IHDR");
            header = ParseHeader(body, length);
            haveHeader = true;
        } else if (name == "PLTE") {
            if (sawData) throw PngError("PLTE after image data");
            if (length % 3 != 0 || length == 0 || length / 3 > 256) throw PngError("bad PLTE length");
            extra.palette.clear();
            for (std::uint32_t i = 0; i < length; i += 3)
                extra.palette.push_back({body[i], body[i + 1], body[i + 2], 255});
        } else if (name == "tRNS") {
            if (header.colourType == 3) {
                // The list may be shorter than the palette, leaving later entries opaque. The
                // palette must already be there, or any non-empty list is too long.
                if (length > extra.palette.size()) throw PngError("bad tRNS length");
                for (std::uint32_t i = 0; i < length; ++i) extra.palette[i][3] = body[i];
            } else if (header.colourType == 0 && length == 2) {
                extra.hasKey = true;
                extra.key[0] = static_cast<std::uint16_t>((body[0] << 8) | body[1]);
            } else if (header.colourType == 2 && length == 6) {
                extra.hasKey = true;
                for (int i = 0; i < 3; ++i) {
                    extra.key[static_cast<std::size_t>(i)] =
                        static_cast<std::uint16_t>((body[2 * i] << 8) | body[2 * i + 1]);
                }
            } else {
                throw PngError("bad tRNS chunk");
            }
        } else if (name == "IDAT") {
            sawData = true;
            // The image data is one zlib stream that may be cut anywhere between chunks, so the
            // pieces are joined before inflating.
            compressed.insert(compressed.end(), body, body + length);
        } else if (name == "IEND") {
            ended = true;
        } else if ((type[0] & 0x20) == 0) {
            // A clear 0x20 bit, a capital first letter, marks a chunk needed to show the picture.
            // Others, such as gAMA, are skipped.
            throw PngError("unsupported critical chunk " + name);
        }
    }
    if (!sawData) throw PngError("no image data");
    if (header.colourType == 3 && extra.palette.empty()) throw PngError("palette missing");

    // One filter byte is added per row: 100x50 RGB needs (300 + 1) * 50 = 15050 bytes.
    auto raw = Inflate(compressed, (header.rowBytes + 1) * header.height);
    Unfilter(raw, header);
    return ToRgba(raw, header, extra);
}

}  // namespace

// `error` is written only on failure. Running out of memory is reported like a bad file, while
// other exceptions pass through to the caller.
std::optional<Texture2D> DecodeImage(std::string_view bytes, std::string* error) {
    try {
        return Decode(bytes);
    } catch (const PngError& e) {
        if (error) *error = e.what();
    } catch (const std::bad_alloc&) {
        if (error) *error = "out of memory decoding PNG";
    }
    return std::nullopt;
}

}  // namespace engine
