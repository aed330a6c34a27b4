/*
 * Makes textures from sizes, raw pixels, decoded pictures or files, changes their pixels, and
 * writes pixels out as PNG. LoadPng reads a file and hands its bytes to FromPng, which decodes
 * them into the plain engine::Texture2D struct; FromImage then moves those pixels into the
 * engine::ui::Texture2D class. Bad sizes and failed reads or writes throw TextureError, while
 * coordinates outside the picture throw std::out_of_range.
 */
#include "engine/ui/texture2d.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <system_error>

#include "engine/atomic_file.h"
#include "engine/read_file.h"

namespace engine::ui {

namespace {

// Counting starts at 1, so 0 is never handed out, and the counter is atomic, so textures made on
// different threads still get different ids.
std::uint64_t NextTextureId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// The byte count of a width x height texture; sizes beyond what a decoded picture may have are refused.
std::size_t CheckSize(int width, int height) {
    // The product is taken in 64 bits. 16384 x 4096 is exactly kMaxImagePixels and passes; 16384 x
    // 4097 is refused.
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide ||
        std::uint64_t(width) * std::uint64_t(height) > kMaxImagePixels)
        throw TextureError("bad texture size " + std::to_string(width) + "x" + std::to_string(height));
    return std::size_t(width) * std::size_t(height) * 4;
}

}  // namespace

// CheckSize runs while the vector's argument is worked out, so a bad size throws before any pixel
// memory is taken.
Texture2D::Texture2D(int width, int height, std::string name)
    : Texture2D(width, height, std::vector<std::uint8_t>(CheckSize(width, height)), std::move(name)) {}

Texture2D::Texture2D(int width, int height, std::vector<std::uint8_t> rgba, std::string name)
    : name_(std::move(name)), width_(width), height_(height), rgba_(std::move(rgba)), id_(NextTextureId()) {
    // Must come before the length test, where a negative side would turn into a huge std::size_t.
    CheckSize(width, height);
    if (rgba_.size() != std::size_t(width) * std::size_t(height) * 4)
        throw TextureError("texture " + name_ + ": pixel data does not match its size");
}

std::shared_ptr<Texture2D> Texture2D::FromImage(engine::Texture2D image, std::string name) {
    return std::make_shared<Texture2D>(image.width, image.height, std::move(image.rgba), std::move(name));
}

std::shared_ptr<Texture2D> Texture2D::FromPng(std::string_view bytes, std::string name) {
    std::string error;
    auto image = DecodeImage(bytes, &error);
    if (!image)
        throw TextureError("cannot decode " + (name.empty() ? std::string("image") : name) + ": " + error);
    return FromImage(std::move(*image), std::move(name));
}

std::shared_ptr<Texture2D> Texture2D::LoadPng(const std::filesystem::path& file) {
    const std::optional<std::string> bytes = ReadWholeFile(file);
    if (!bytes) throw TextureError("cannot open " + file.string());
    return FromPng(*bytes, file.string());
}

std::uint32_t Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) throw std::out_of_range("pixel outside the texture");
    const std::uint8_t* p = &rgba_[(std::size_t(y) * std::size_t(width_) + std::size_t(x)) * 4];
    // Widening first keeps the shift by 24 out of a signed int's sign bit. Bytes 0x11, 0x22, 0x33,
    // 0x44 give 0x11223344.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

void Texture2D::SetPixel(int x, int y, std::uint32_t rgba) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) throw std::out_of_range("pixel outside the texture");
    std::uint8_t* p = &rgba_[(std::size_t(y) * std::size_t(width_) + std::size_t(x)) * 4];
    p[0] = std::uint8_t(rgba >> 24);
    p[1] = std::uint8_t(rgba >> 16);
    p[2] = std::uint8_t(rgba >> 8);
    p[3] = std::uint8_t(rgba);
    ++version_;
}

void Texture2D::WriteRegion(int x, int y, int w, int h, const std::uint8_t* rgba) {
    if (w < 0 || h < 0 || x < 0 || y < 0 || x + w > width_ || y + h > height_)
        throw std::out_of_range("region outside the texture");
    // Source rows lie w * 4 bytes apart and target rows width_ * 4, hence one copy per row.
    for (int row = 0; row < h; ++row) {
        std::copy_n(rgba + std::size_t(row) * std::size_t(w) * 4, std::size_t(w) * 4,
                    &rgba_[(std::size_t(y + row) * std::size_t(width_) + std::size_t(x)) * 4]);
    }
    ++version_;
}

std::string EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba) {
    std::string error;
    auto bytes = EncodePngImage(width, height, rgba, &error);
    if (!bytes) throw TextureError("cannot write PNG: " + error);
    return std::move(*bytes);
}

void WritePngFile(const std::filesystem::path& file, int width, int height,
                  const std::vector<std::uint8_t>& rgba) {
    const std::string bytes = EncodePng(width, height, rgba);
    // A true result means failure. The PNG is complete by now, so an encoding error leaves the
    // file untouched.
    if (TryWriteFileAtomically(file, bytes, {Durability::Unsynced}))
        throw TextureError("cannot write " + file.string());
}

}  // namespace engine::ui
