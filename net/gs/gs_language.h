#pragma once
// The language codes the game server takes, by the platform's system-language number. They are
// sent as they stand ("fu" for Finnish, "jp" for Japanese, "tw_CN" for Chinese Traditional).
#include <array>
#include <string_view>

namespace Logic::Gs {

class GsLanguage {
public:
    static constexpr std::array<std::string_view, 43> Codes{
        "af", "ar", "eu", "be", "bg", "ca", "zh", "cs", "da", "nl", "en",    "et",    "fo", "fu", "fr",
        "de", "el", "he", "hu", "is", "id", "it", "jp", "ko", "lv", "lt",    "nn",    "pl", "pt", "ro",
        "ru", "sr", "sk", "sl", "es", "sv", "th", "tr", "uk", "vi", "zh_CN", "tw_CN", ""};

    // The code of a system-language number; empty for a number outside the table.
    static constexpr std::string_view Code(int systemLanguage) {
        return systemLanguage >= 0 && systemLanguage < static_cast<int>(Codes.size()) ? Codes[systemLanguage]
                                                                                      : std::string_view();
    }
};

}  // namespace Logic::Gs
