#pragma once
// Decoded pictures. Downloads decode PNG replies into a Texture2D; the drawing backend uploads
// them later.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Texture2D {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, rows top to bottom
};

// PNG (8-bit grey, grey+alpha, RGB, RGBA and palette; not interlaced) decoded to RGBA.
// Anything else gives none and, when `error` is given, says why.
std::optional<Texture2D> DecodeImage(std::string_view bytes, std::string* error = nullptr);

}  // namespace engine
