// Feeds arbitrary bytes to the PNG and JPEG decoders. Bad input must give no picture and a
// reason; a picture must have the size it claims. Anything else, or a crash, is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/ui/texture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto tex = engine::DecodeImage(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (!tex) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (tex->width <= 0 || tex->height <= 0 ||
        tex->rgba.size() !=
            static_cast<std::size_t>(tex->width) * static_cast<std::size_t>(tex->height) * 4) {
        std::abort();
    }
    return 0;
}
