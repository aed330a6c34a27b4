#pragma once
// The localised texts by numeric text id. This is the stand-in until the language texts are
// built: no text table is loaded, so every id answers its caller's default.
#include <cstdint>
#include <string>

namespace Corvane::Launch {

class LanguageManager {
public:
    LanguageManager() = delete;

    // The text of the id in the current language, or `defaultValue` when the id has none.
    static std::string GetTextWithId(std::int32_t id, const std::string& defaultValue);
};

}  // namespace Corvane::Launch
