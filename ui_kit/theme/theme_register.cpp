/*
 * Keeps a theme's sprites and replacement objects in one map under string keys; asking for the
 * wrong kind gives null, just as an unknown key does.
 */
#include "ui_kit/theme/theme_register.h"

#include <utility>

namespace Infrastructure::Theme {

void ThemeRegister::Regist(const std::string& key, ThemeEntry object) {
    // A second entry under a key replaces the first, even one of the other kind.
    _objects.insert_or_assign(key, std::move(object));
}

ThemeSpritePtr ThemeRegister::GetSprite(const std::string& key) const {
    auto found = _objects.find(key);
    if (found == _objects.end()) return nullptr;
    const auto* sprite = std::get_if<ThemeSpritePtr>(&found->second);
    return sprite ? *sprite : nullptr;
}

ThemeObjectPtr ThemeRegister::GetGameObject(const std::string& key) const {
    auto found = _objects.find(key);
    if (found == _objects.end()) return nullptr;
    const auto* object = std::get_if<ThemeObjectPtr>(&found->second);
    return object ? *object : nullptr;
}

}  // namespace Infrastructure::Theme
