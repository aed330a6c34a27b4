#pragma once
// Which remote font draws each device language: the component on the root of the downloaded
// configuration asset ("fontConfigDic": [{"SystemLanguage": number, "FontName": name}]), and the
// data form with the same purpose (LanguageRemoteConfig), which the download does not use.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/behaviour.h"

namespace Infrastructure::RemoteLanguage {

class FontRemoteConfig : public engine::Behaviour {
public:
    std::map<std::int32_t, std::string> fontConfigDic;

    // Empty for a language without a remote font.
    std::string GetFontName(std::int32_t systemLanguage) const;
};

struct FontConfig {
    std::int32_t SystemLanguage = 0;
    std::string FontName;
};

class LanguageRemoteConfig {
public:
    std::vector<FontConfig> FontConfigs;

    // A later entry of a language replaces an earlier one.
    std::string GetFontName(std::int32_t systemLanguage);

private:
    std::map<std::int32_t, std::string> _fontConfigDic;
};

}  // namespace Infrastructure::RemoteLanguage
