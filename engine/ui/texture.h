#pragma once
// Decoded pictures. Downloads decode PNG and JPEG replies into a Texture2D; the drawing backend
// uploads them later.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The largest picture anything decodes or makes: a side and a pixel count.
inline constexpr int kMaxImageSide = 16384;
inline constexpr std::uint64_t kMaxImagePixels = 64ull * 1024 * 1024;

struct Texture2D {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, rows top to bottom
};

// PNG (every colour type, bit depth and interlace; 16-bit channels scaled to 8) or JPEG, told
// apart by their signatures, decoded to RGBA. Pictures larger than the limits above are refused
// before their pixels are allocated. Anything else gives none and, when `error` is given, says why.
std::optional<Texture2D> DecodeImage(std::string_view bytes, std::string* error = nullptr);

// An 8-bit RGBA PNG of width * height pixels (`rgba` rows top to bottom). A size outside the
// limits or pixel data of another length gives none and, when `error` is given, says why.
std::optional<std::string> EncodePngImage(int width, int height, const std::vector<std::uint8_t>& rgba,
                                          std::string* error = nullptr);

}  // namespace engine
