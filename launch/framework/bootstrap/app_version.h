#pragma once
// Dotted versions of the app ("1.2", "1.2.0", up to four numeric parts) as the version gates
// of bootstrap systems compare them.
#include <array>
#include <compare>
#include <optional>
#include <string_view>

namespace Corvane::Assets {

class AppVersion {
public:
    // Two to four parts of decimal digits that fit a 32-bit integer; nothing otherwise.
    static std::optional<AppVersion> TryParse(std::string_view text);

    // Part by part; a missing part is lower than any present one, so "1.2" < "1.2.0".
    friend auto operator<=>(const AppVersion&, const AppVersion&) = default;

private:
    std::array<long long, 4> parts_{-1, -1, -1, -1};
};

}  // namespace Corvane::Assets
