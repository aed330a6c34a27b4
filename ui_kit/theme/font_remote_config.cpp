/*
 * Finds the font name for a device language, either straight in a filled map or in one built from
 * a list at the first lookup.
 */
#include "ui_kit/theme/font_remote_config.h"

namespace Infrastructure::RemoteLanguage {

std::string FontRemoteConfig::GetFontName(std::int32_t systemLanguage) const {
    auto found = fontConfigDic.find(systemLanguage);
    return found == fontConfigDic.end() ? std::string() : found->second;
}

std::string LanguageRemoteConfig::GetFontName(std::int32_t systemLanguage) {
    // Built only while the map is empty, so entries added to FontConfigs after that are not seen.
    if (_fontConfigDic.empty())
        for (const auto& config : FontConfigs)
            _fontConfigDic.insert_or_assign(config.SystemLanguage, config.FontName);
    auto found = _fontConfigDic.find(systemLanguage);
    return found == _fontConfigDic.end() ? std::string() : found->second;
}

}  // namespace Infrastructure::RemoteLanguage
