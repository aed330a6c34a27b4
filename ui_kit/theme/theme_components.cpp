/*
 * Binds component names in view assets to the theme types, each with a function that copies parsed
 * fields into the new component. The functions take the base component and cast it unchecked, so
 * each must be registered with the type it casts to or a base of it. Unusable references and
 * register entries raise ViewAssetError with their context. Values are set during the call, except
 * atlas sprites, which reach their register through a callback.
 */
#include "ui_kit/theme/theme_components.h"

#include <memory>
#include <string>

#include "engine/ui/image.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/sprite_atlas_manager.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"
#include "ui_kit/theme/font_remote_config.h"
#include "ui_kit/theme/theme_nodes.h"
#include "ui_kit/theme/theme_register.h"

namespace Infrastructure::Theme {

namespace {

using engine::view::ComponentFields;
using engine::view::ComponentRegistry;
using engine::view::ViewAssetError;

void ApplyIdentity(engine::Component& c, const ComponentFields& f) {
    static_cast<ResourceIndentity&>(c).key = f.String("key");
}

void ApplyNode(engine::Component& c, const ComponentFields& f) {
    static_cast<ThemeNode&>(c).refreshOnAwake = f.Bool("refreshOnAwake");
}

void ApplySprite(engine::Component& c, const ComponentFields& f) {
    ApplyNode(c, f);
    // Without a reference the renderer stays unset, and ThemeSprite::OnInit then looks for an
    // image on its own object.
    if (engine::Component* r = f.Ref("_spriteRenderer")) {
        auto* image = dynamic_cast<engine::ui::Image*>(r);
        if (!image) throw ViewAssetError(f.Context() + ", field '_spriteRenderer': not an image");
        static_cast<ThemeSprite&>(c)._spriteRenderer = image;
    }
}

void ApplyControl(engine::Component& c, const ComponentFields& f) {
    auto& control = static_cast<ThemeUiControl&>(c);
    control.enableRefresh = f.Bool("enableRefresh");
    control.enableRegister = f.Bool("enableRegister");
    control.refreshWait = static_cast<float>(f.Number("refreshWait"));
}

// An entry with both "view" and "sprite" uses the view. A missing key, or neither of the two,
// throws, while entries before it have already been handled.
void ApplyRegister(engine::Component& c, const ComponentFields& f) {
    auto& themeRegister = static_cast<ThemeRegister&>(c);
    for (const ComponentFields& item : f.Items("objects")) {
        const std::string key = item.String("key");
        if (key.empty()) throw ViewAssetError(item.Context() + ": a theme entry needs a key");
        if (item.Has("view")) {
            // Parse gets a whole document, so the bare tree is wrapped first: a view {"a": 1}
            // becomes {"format": 1, "root": {"a": 1}}.
            themeRegister.Regist(
                key, engine::view::ViewAsset::Parse(R"({"format": 1, "root": )" + item.Json("view") + "}",
                                                    f.Context() + ", theme object '" + key + "'"));
            continue;
        }
        const std::string sprite = item.String("sprite");
        if (sprite.empty())
            throw ViewAssetError(item.Context() + ": theme entry '" + key + "' names nothing");
        // The slash picks the route: "coin" is looked up at once, "common/coin" is requested from
        // the atlas manager.
        if (sprite.find('/') == std::string::npos) {
            themeRegister.Regist(key, engine::ui::SpriteResources::GetSprite(sprite));
            continue;
        }
        // A sprite of an atlas that may arrive later.
        engine::Ref<ThemeRegister> target(&themeRegister);
        engine::ui::SpriteAtlasManager::RequestSprite(sprite,
                                                      [target, key](std::shared_ptr<engine::ui::Sprite> s) {
                                                          // The register may be destroyed before the sprite
                                                          // arrives; the reference then yields null and the
                                                          // sprite is dropped. The key is captured by copy
                                                          // because the loop's own is gone by then.
                                                          if (auto* live = target.Get())
                                                              live->Regist(key, std::move(s));
                                                      });
    }
}

// A language listed twice keeps the font name of its last entry.
void ApplyFontConfig(engine::Component& c, const ComponentFields& f) {
    auto& config = static_cast<RemoteLanguage::FontRemoteConfig&>(c);
    for (const ComponentFields& item : f.Items("fontConfigDic"))
        config.fontConfigDic.insert_or_assign(item.Int("SystemLanguage"), item.String("FontName"));
}

void ApplyNothing(engine::Component&, const ComponentFields&) {}

}  // namespace

void RegisterThemeComponents() {
    ComponentRegistry::Register<ResourceIndentity>("ResourceIndentity", ApplyIdentity);
    ComponentRegistry::Register<ThemeSprite>("ThemeSprite", ApplySprite);
    ComponentRegistry::Register<ThemeGameObject>("ThemeGameObject", ApplyNode);
    ComponentRegistry::Register<ThemeUiControl>("ThemeUiControl", ApplyControl);
    ComponentRegistry::Register<ThemeRegister>("ThemeRegister", ApplyRegister);
    ComponentRegistry::Register<DynamicRecRegister>("DynamicRecRegister", ApplyNothing);
    ComponentRegistry::Register<ArtTheme>("ArtTheme", ApplyNothing);
    ComponentRegistry::Register<ThemeTextMask>("ThemeTextMask", ApplyNothing);
    ComponentRegistry::Register<RemoteLanguage::FontRemoteConfig>("FontRemoteConfig", ApplyFontConfig);
}

}  // namespace Infrastructure::Theme
