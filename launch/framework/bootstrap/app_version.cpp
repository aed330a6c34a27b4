#include "launch/framework/bootstrap/app_version.h"

#include <cstdint>
#include <limits>

namespace Corvane::Assets {

std::optional<AppVersion> AppVersion::TryParse(std::string_view text) {
    AppVersion version;
    std::size_t count = 0;
    std::size_t pos = 0;
    for (;;) {
        std::size_t dot = text.find('.', pos);
        std::string_view part =
            text.substr(pos, dot == std::string_view::npos ? std::string_view::npos : dot - pos);
        if (part.empty() || count == version.parts_.size()) return std::nullopt;
        long long value = 0;
        for (char c : part) {
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + (c - '0');
            if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
        }
        version.parts_[count++] = value;
        if (dot == std::string_view::npos) break;
        pos = dot + 1;
    }
    if (count < 2) return std::nullopt;
    return version;
}

}  // namespace Corvane::Assets
