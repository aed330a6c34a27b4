#pragma once
// Textures the canvas draws from: RGBA pixels with an identity and a version, so a drawing
// backend can upload each once and again only after it changed (the font atlas grows).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/texture.h"

namespace engine::ui {

// A picture that cannot be read or written; the message names the file.
class TextureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Texture2D {
public:
    // Transparent black pixels.
    Texture2D(int width, int height, std::string name = {});
    // `rgba` holds width * height * 4 bytes, rows top to bottom.
    Texture2D(int width, int height, std::vector<std::uint8_t> rgba, std::string name = {});
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    static std::shared_ptr<Texture2D> FromImage(engine::Texture2D image, std::string name = {});
    // PNG or JPEG bytes, told apart by their signatures (see DecodeImage).
    static std::shared_ptr<Texture2D> FromPng(std::string_view bytes, std::string name = {});
    static std::shared_ptr<Texture2D> LoadPng(const std::filesystem::path& file);

    const std::string& Name() const { return name_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<std::uint8_t>& Pixels() const { return rgba_; }

    // Unique per texture for the life of the process; Version counts pixel changes.
    std::uint64_t Id() const { return id_; }
    std::uint64_t Version() const { return version_; }

    // RGBA of one pixel (x right, y down from the top-left corner).
    std::uint32_t GetPixel(int x, int y) const;  // 0xRRGGBBAA
    void SetPixel(int x, int y, std::uint32_t rgba);
    // Copies a w x h block of RGBA bytes (rows top to bottom) to (x, y); it must fit.
    void WriteRegion(int x, int y, int w, int h, const std::uint8_t* rgba);

private:
    std::string name_;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> rgba_;
    std::uint64_t id_ = 0;
    std::uint64_t version_ = 0;
};

// An 8-bit RGBA PNG of width * height pixels.
std::string EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba);
// Writes through a temporary file and a rename, so a failed write leaves any old file whole.
void WritePngFile(const std::filesystem::path& file, int width, int height,
                  const std::vector<std::uint8_t>& rgba);

}  // namespace engine::ui
