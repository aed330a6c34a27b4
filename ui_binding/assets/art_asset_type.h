#pragma once
// The asset type a view asset request asks for, told by the C++ type of Get<T>: engine::GameObject
// (a view asset to instantiate), std::string (a text), engine::ui::Texture2D, engine::ui::Sprite,
// engine::ui::SpriteAtlas, or another type the content catalogs load (view assets, settings, texts
// and audio clips as they are stored). The services dispatch on it; the typed results of Get<T>
// are made from the ArtAsset the services hand back.
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "core/pattern/type_name.h"
#include "engine/content/catalog_types.h"
#include "engine/game_object.h"
#include "engine/routine.h"
#include "engine/ui/audio/audio_clip.h"
#include "engine/ui/font.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/texture2d.h"
#include "engine/ui/view/view_asset.h"
#include "launch/framework/assets/snap_addressable.h"
#include "launch/framework/assets/snap_asset_info.h"
#include "ui_binding/assets/art_asset.h"

namespace ArtCore {

using ArtProgress = std::function<void(float)>;
using ArtAssetCallback = std::function<void(ArtAsset asset, std::exception_ptr error)>;
using ArtLoadCallback = std::function<void(std::exception_ptr error)>;

// One per type, made by Of<T>() and kept for the program: the services' routines refer to it.
struct ArtAssetType {
    ArtAssetKind kind = ArtAssetKind::None;
    std::type_index type = typeid(void);
    std::string fullName;  // for messages
    // The catalog type of assets of this type; none for types the catalogs do not hold.
    std::optional<engine::catalog::AssetType> catalogType;
    // For other catalog types: loads the asset of the type at a key; and for every catalog type:
    // downloads what it needs ahead of use.
    std::function<engine::Routine(std::string key, ArtProgress progress, ArtAssetCallback result)> load;
    std::function<engine::Routine(std::string key, ArtProgress progress, ArtLoadCallback result)> preload;

    const std::string& FullName() const { return fullName; }

    template <class T>
    static const ArtAssetType& Of();
};

namespace detail {

template <class T>
engine::Routine LoadFromCatalog(std::string key, ArtProgress progress, ArtAssetCallback result) {
    return Corvane::Assets::SnapAddressable::LoadAssetAsync<T>(
        std::move(key),
        [result](std::exception_ptr error, std::shared_ptr<T> asset) {
            if (result) result(ArtAsset(std::move(asset)), error);
        },
        std::move(progress));
}

template <class T>
engine::Routine PreloadFromCatalog(std::string key, ArtProgress progress, ArtLoadCallback result) {
    return Corvane::Assets::SnapAddressable::PreloadAssetAsync<T>(std::move(key), std::move(result),
                                                                  std::move(progress));
}

// The catalogs' own type for T, when they hold assets of it.
template <class T>
constexpr bool kCatalogLoaded =
    std::is_same_v<T, engine::ui::Sprite> || std::is_same_v<T, engine::ui::SpriteAtlas> ||
    std::is_same_v<T, engine::catalog::TextAsset> || std::is_same_v<T, engine::catalog::SettingsAsset> ||
    std::is_same_v<T, engine::view::ViewAsset> || std::is_same_v<T, engine::audio::AudioClip> ||
    std::is_same_v<T, engine::ui::Font>;

}  // namespace detail

template <class T>
const ArtAssetType& ArtAssetType::Of() {
    static const ArtAssetType made = [] {
        ArtAssetType type;
        type.type = typeid(T);
        type.fullName = core::TypeName<T>();
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            type.kind = ArtAssetKind::GameObject;
            type.catalogType = engine::catalog::AssetType::View;
            type.preload = &detail::PreloadFromCatalog<engine::view::ViewAsset>;
        } else if constexpr (std::is_same_v<T, std::string>) {
            type.kind = ArtAssetKind::Text;
            type.catalogType = engine::catalog::AssetType::Text;
            type.preload = &detail::PreloadFromCatalog<engine::catalog::TextAsset>;
        } else if constexpr (std::is_same_v<T, engine::ui::Texture2D>) {
            type.kind = ArtAssetKind::Texture;
        } else {
            if constexpr (std::is_same_v<T, engine::ui::Sprite>) {
                type.kind = ArtAssetKind::Sprite;
            } else if constexpr (std::is_same_v<T, engine::ui::SpriteAtlas>) {
                type.kind = ArtAssetKind::SpriteAtlas;
            } else {
                type.kind = ArtAssetKind::Other;
            }
            if constexpr (detail::kCatalogLoaded<T>) {
                type.catalogType = engine::catalog::AssetTypeOf<T>();
                type.load = &detail::LoadFromCatalog<T>;
                type.preload = &detail::PreloadFromCatalog<T>;
            }
        }
        return type;
    }();
    return made;
}

// The result a caller of Get<T> receives.
template <class T>
struct ArtAssetResult {
    using Type = std::shared_ptr<T>;
    static Type From(const ArtAsset& asset) { return asset.As<T>(); }
};
template <>
struct ArtAssetResult<engine::GameObject> {
    using Type = engine::GameObject*;
    static Type From(const ArtAsset& asset) { return asset.GameObject(); }
};
template <>
struct ArtAssetResult<std::string> {
    using Type = std::optional<std::string>;
    static Type From(const ArtAsset& asset) {
        auto text = asset.As<std::string>();
        return text ? std::optional<std::string>(*text) : std::nullopt;
    }
};

}  // namespace ArtCore
