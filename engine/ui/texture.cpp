#include "engine/ui/texture.h"

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE and size_t first
#include <jpeglib.h>
// clang-format on
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <new>

namespace engine {

namespace {

// Both libraries leave their error paths by longjmp. Every function below that arms a jump
// (calls setjmp) holds nothing with a destructor and reads no local it changed after the
// setjmp; C++ objects live in their callers, and the library structures are freed by owners
// there, whichever way the call ended.

constexpr std::size_t kMessageBytes = 200;  // JMSG_LENGTH_MAX

void CopyMessage(char* to, const char* text) {
    std::snprintf(to, kMessageBytes, "%s", text ? text : "unknown error");
}

bool IsTooLarge(std::uint64_t width, std::uint64_t height) {
    return width > static_cast<std::uint64_t>(kMaxImageSide) ||
           height > static_cast<std::uint64_t>(kMaxImageSide) || width * height > kMaxImagePixels;
}

std::string SizeText(std::uint64_t width, std::uint64_t height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

// --- PNG --------------------------------------------------------------------------------------

constexpr std::uint8_t kPngSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
// Deflate packs at most 1032 bytes into one: image data this much larger than the whole file
// cannot be in it, so such a header is refused before its pixels are allocated.
constexpr std::uint64_t kMaxDeflateRatio = 1032;

struct PngStream {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t position = 0;
    std::string* output = nullptr;  // when writing
    char message[kMessageBytes] = {};
};

[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
    CopyMessage(static_cast<PngStream*>(png_get_error_ptr(png))->message, message);
    png_longjmp(png, 1);
}

// Warnings are about ancillary data; the picture itself still decodes.
void OnPngWarning(png_structp, png_const_charp) {}

void ReadPngBytes(png_structp png, png_bytep out, png_size_t length) {
    auto* in = static_cast<PngStream*>(png_get_io_ptr(png));
    if (length > in->size - in->position) png_error(png, "truncated PNG");
    std::memcpy(out, in->data + in->position, length);
    in->position += length;
}

void WritePngBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<PngStream*>(png_get_io_ptr(png));
    bool stored = true;
    try {
        out->output->append(reinterpret_cast<const char*>(data), length);
    } catch (...) {
        stored = false;
    }
    // Outside the handler: a jump out of a catch block would leave the exception behind.
    if (!stored) png_error(png, "out of memory");
}

void FlushPng(png_structp) {}

struct PngReader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngReader() {
        if (png) png_destroy_read_struct(&png, &info, nullptr);
    }
};

struct PngWriter {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngWriter() {
        if (png) png_destroy_write_struct(&png, &info);
    }
};

bool ReadPngHeader(png_structp png, png_infop info) {
    if (setjmp(png_jmpbuf(png))) return false;
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
    // Mutated inputs would almost never carry a valid checksum; let them reach the decoder.
    png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
#ifdef PNG_IGNORE_ADLER32
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
#endif
    png_read_info(png, info);
    return true;
}

// Every colour type, depth and interlace to 8-bit RGBA rows; `rowBytes` gets the row size.
bool PreparePngRows(png_structp png, png_infop info, png_size_t* rowBytes) {
    if (setjmp(png_jmpbuf(png))) return false;
    const int colourType = png_get_color_type(png, info);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) {
        png_set_tRNS_to_alpha(png);
    } else if ((colourType & PNG_COLOR_MASK_ALPHA) == 0) {
        png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    }
    png_set_expand(png);
    png_set_scale_16(png);
    if ((colourType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    *rowBytes = png_get_rowbytes(png, info);
    return true;
}

bool ReadPngRows(png_structp png, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    // Up to IEND, so that a cut file is refused as a whole.
    png_read_end(png, nullptr);
    return true;
}

std::optional<Texture2D> DecodePng(std::string_view bytes, std::string& error) {
    PngStream stream;
    stream.data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    stream.size = bytes.size();
    PngReader reader;
    reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &stream, OnPngError, OnPngWarning);
    if (reader.png) reader.info = png_create_info_struct(reader.png);
    if (!reader.png || !reader.info) {
        error = "out of memory decoding PNG";
        return std::nullopt;
    }
    png_set_read_fn(reader.png, &stream, ReadPngBytes);
    auto fail = [&] {
        error = std::string("PNG: ") + stream.message;
        return std::nullopt;
    };
    if (!ReadPngHeader(reader.png, reader.info)) return fail();

    const std::uint64_t width = png_get_image_width(reader.png, reader.info);
    const std::uint64_t height = png_get_image_height(reader.png, reader.info);
    if (IsTooLarge(width, height)) {
        error = "image too large (" + SizeText(width, height) + ")";
        return std::nullopt;
    }
    const std::uint64_t bitsPerPixel =
        std::uint64_t{png_get_channels(reader.png, reader.info)} * png_get_bit_depth(reader.png, reader.info);
    if (height * ((width * bitsPerPixel + 7) / 8) > kMaxDeflateRatio * bytes.size()) {
        error = "PNG: too little image data for " + SizeText(width, height);
        return std::nullopt;
    }
    png_size_t rowBytes = 0;
    if (!PreparePngRows(reader.png, reader.info, &rowBytes)) return fail();
    if (rowBytes != width * 4) {
        error = "PNG: unexpected row layout";
        return std::nullopt;
    }

    Texture2D image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.rgba.resize(width * height * 4);
    std::vector<png_bytep> rows(height);
    for (std::size_t y = 0; y < height; ++y) rows[y] = image.rgba.data() + y * rowBytes;
    if (!ReadPngRows(reader.png, rows.data())) return fail();
    return image;
}

bool WritePngImage(png_structp png, png_infop info, png_uint_32 width, png_uint_32 height, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Screenshots: written often, read rarely.
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

// --- JPEG -------------------------------------------------------------------------------------

// Progressive files may carry any number of scans, each a pass over the whole picture.
constexpr int kMaxJpegScans = 500;
// libjpeg's own working memory (a progressive picture keeps every coefficient).
constexpr long kMaxJpegWorkBytes = 512l << 20;

struct JpegFailure {
    jpeg_error_mgr manager;  // first: libjpeg hands this address back as cinfo->err
    std::jmp_buf jump;
    char message[kMessageBytes];
};

[[noreturn]] void LeaveJpeg(j_common_ptr cinfo, const char* message) {
    auto* failure = reinterpret_cast<JpegFailure*>(cinfo->err);
    if (message) {
        CopyMessage(failure->message, message);
    } else {
        (*cinfo->err->format_message)(cinfo, failure->message);
    }
    std::longjmp(failure->jump, 1);
}

[[noreturn]] void OnJpegError(j_common_ptr cinfo) {
    LeaveJpeg(cinfo, nullptr);
}

// A warning means damaged data (a cut file, a bad code): the picture is refused, not guessed at.
void OnJpegMessage(j_common_ptr cinfo, int level) {
    if (level < 0) LeaveJpeg(cinfo, nullptr);
}

void OnJpegProgress(j_common_ptr cinfo) {
    if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxJpegScans) {
        LeaveJpeg(cinfo, "too many scans");
    }
}

struct JpegReader {
    jpeg_decompress_struct cinfo{};
    JpegFailure failure{};
    jpeg_progress_mgr progress{};
    // Safe on a structure that was never made or half made: it frees what it finds.
    ~JpegReader() { jpeg_destroy_decompress(&cinfo); }
};

bool ReadJpegHeader(JpegReader* reader, const unsigned char* data, unsigned long size) {
    reader->cinfo.err = jpeg_std_error(&reader->failure.manager);
    reader->failure.manager.error_exit = OnJpegError;
    reader->failure.manager.emit_message = OnJpegMessage;
    if (setjmp(reader->failure.jump)) return false;
    jpeg_create_decompress(&reader->cinfo);
    reader->cinfo.mem->max_memory_to_use = kMaxJpegWorkBytes;
    reader->progress.progress_monitor = OnJpegProgress;
    reader->cinfo.progress = &reader->progress;
    jpeg_mem_src(&reader->cinfo, data, size);
    jpeg_read_header(&reader->cinfo, TRUE);
    return true;
}

// A progressive file is read whole here, before any pixel memory of ours is taken.
bool StartJpeg(JpegReader* reader) {
    if (setjmp(reader->failure.jump)) return false;
    reader->cinfo.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&reader->cinfo);
    return true;
}

bool ReadJpegRows(JpegReader* reader, std::uint8_t* rgba) {
    if (setjmp(reader->failure.jump)) return false;
    jpeg_decompress_struct& cinfo = reader->cinfo;
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = rgba + std::size_t{cinfo.output_scanline} * cinfo.output_width * 4;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    return true;
}

std::optional<Texture2D> DecodeJpeg(std::string_view bytes, std::string& error) {
    JpegReader reader;
    auto fail = [&] {
        error = std::string("JPEG: ") + reader.failure.message;
        return std::nullopt;
    };
    if (!ReadJpegHeader(&reader, reinterpret_cast<const unsigned char*>(bytes.data()),
                        static_cast<unsigned long>(bytes.size()))) {
        return fail();
    }
    const std::uint64_t width = reader.cinfo.image_width;
    const std::uint64_t height = reader.cinfo.image_height;
    if (width == 0 || height == 0) {
        error = "JPEG: empty image";
        return std::nullopt;
    }
    if (IsTooLarge(width, height)) {
        error = "image too large (" + SizeText(width, height) + ")";
        return std::nullopt;
    }
    if (!StartJpeg(&reader)) return fail();
    if (reader.cinfo.output_components != 4 || reader.cinfo.output_width != width ||
        reader.cinfo.output_height != height) {
        error = "JPEG: unexpected output layout";
        return std::nullopt;
    }
    Texture2D image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.rgba.resize(width * height * 4);
    if (!ReadJpegRows(&reader, image.rgba.data())) return fail();
    return image;
}

bool StartsWith(std::string_view bytes, const std::uint8_t* prefix, std::size_t length) {
    return bytes.size() >= length && std::memcmp(bytes.data(), prefix, length) == 0;
}

}  // namespace

std::optional<Texture2D> DecodeImage(std::string_view bytes, std::string* error) {
    static constexpr std::uint8_t kJpegStart[3] = {0xff, 0xd8, 0xff};
    std::string why;
    std::optional<Texture2D> image;
    try {
        if (StartsWith(bytes, kPngSignature, sizeof kPngSignature)) {
            image = DecodePng(bytes, why);
        } else if (StartsWith(bytes, kJpegStart, sizeof kJpegStart)) {
            image = DecodeJpeg(bytes, why);
        } else {
            why = "not a PNG or JPEG image";
        }
    } catch (const std::bad_alloc&) {
        image.reset();
        why = "out of memory decoding the image";
    }
    if (!image && error) *error = why;
    return image;
}

std::optional<std::string> EncodePngImage(int width, int height, const std::vector<std::uint8_t>& rgba,
                                          std::string* error) {
    auto refuse = [&](const std::string& why) {
        if (error) *error = why;
        return std::nullopt;
    };
    if (width <= 0 || height <= 0 ||
        IsTooLarge(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height)))
        return refuse("bad image size " + SizeText(static_cast<std::uint64_t>(std::max(width, 0)),
                                                   static_cast<std::uint64_t>(std::max(height, 0))));
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    if (rgba.size() != stride * static_cast<std::size_t>(height))
        return refuse("pixel data does not match the PNG size");
    try {
        std::string bytes;
        PngStream stream;
        stream.output = &bytes;
        PngWriter writer;
        writer.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &stream, OnPngError, OnPngWarning);
        if (writer.png) writer.info = png_create_info_struct(writer.png);
        if (!writer.png || !writer.info) return refuse("out of memory writing PNG");
        png_set_write_fn(writer.png, &stream, WritePngBytes, FlushPng);
        std::vector<png_bytep> rows(static_cast<std::size_t>(height));
        // libpng only reads the rows it is given.
        auto* pixels = const_cast<std::uint8_t*>(rgba.data());
        for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = pixels + y * stride;
        if (!WritePngImage(writer.png, writer.info, static_cast<png_uint_32>(width),
                           static_cast<png_uint_32>(height), rows.data())) {
            return refuse(std::string("PNG: ") + stream.message);
        }
        return bytes;
    } catch (const std::bad_alloc&) {
        return refuse("out of memory writing PNG");
    }
}

}  // namespace engine
