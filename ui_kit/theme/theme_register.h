#pragma once
// The register a theme asset carries on its root: named sprites, and named objects that replace
// marked objects of the screens (kept as view-asset templates, so each replacement is a fresh
// copy).
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "engine/behaviour.h"
#include "engine/ui/sprite.h"
#include "engine/ui/view/view_asset.h"

namespace Infrastructure::Theme {

using ThemeSpritePtr = std::shared_ptr<engine::ui::Sprite>;
using ThemeObjectPtr = std::shared_ptr<const engine::view::ViewAsset>;
using ThemeEntry = std::variant<ThemeSpritePtr, ThemeObjectPtr>;

class ThemeRegister : public engine::Behaviour {
public:
    // Sets the entry of the key.
    void Regist(const std::string& key, ThemeEntry object);
    void Clear() { _objects.clear(); }
    const std::map<std::string, ThemeEntry>& GetAllDatas() const { return _objects; }
    // The entry when it is of that kind, else none.
    ThemeSpritePtr GetSprite(const std::string& key) const;
    ThemeObjectPtr GetGameObject(const std::string& key) const;

private:
    std::map<std::string, ThemeEntry> _objects;
};

}  // namespace Infrastructure::Theme
