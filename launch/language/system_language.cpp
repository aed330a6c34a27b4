/*
 * Turns the engine's language name into the game's number by the name's place in a fixed list.
 */
#include "launch/language/system_language.h"

#include <array>
#include <string>

#include "engine/platform/device_info.h"

namespace Basic::Language {

// The index becomes the enum value by a plain cast: "French" stands at index 14 and gives
// SystemLanguage::French. A name added or moved in the list needs the same change in the enum.
SystemLanguage SystemLanguageOf(std::string_view engineName) {
    // In the order of the numbers, from 0.
    static constexpr std::array<std::string_view, 42> kNames = {
        "Afrikaans",
        "Arabic",
        "Basque",
        "Belarusian",
        "Bulgarian",
        "Catalan",
        "Chinese",
        "Czech",
        "Danish",
        "Dutch",
        "English",
        "Estonian",
        "Faroese",
        "Finnish",
        "French",
        "German",
        "Greek",
        "Hebrew",
        "Hungarian",
        "Icelandic",
        "Indonesian",
        "Italian",
        "Japanese",
        "Korean",
        "Latvian",
        "Lithuanian",
        "Norwegian",
        "Polish",
        "Portuguese",
        "Romanian",
        "Russian",
        "SerboCroatian",
        "Slovak",
        "Slovenian",
        "Spanish",
        "Swedish",
        "Thai",
        "Turkish",
        "Ukrainian",
        "Vietnamese",
        "ChineseSimplified",
        "ChineseTraditional",
    };
    // The match is exact, case included, so "french" gives Unknown.
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == engineName) return static_cast<SystemLanguage>(i);
    return SystemLanguage::Unknown;
}

// Asks the engine on every call and keeps nothing.
SystemLanguage CurrentSystemLanguage() {
    return SystemLanguageOf(engine::DeviceInfo::SystemLanguage());
}

}  // namespace Basic::Language
