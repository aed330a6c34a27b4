#pragma once
// A loaded asset as the view asset services hand it out and count its references: an engine
// object (a view asset's instance), or a shared picture, sprite, atlas, text or other asset.
//
//   ArtCore::ArtAsset texture(std::make_shared<engine::ui::Texture2D>(2, 2));
//   ArtCore::ArtAsset view(instance);   // an engine::GameObject*
//
// Engine objects are held weakly and read as gone once destroyed; shared assets are held
// strongly by the handle. Main thread only.
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/texture2d.h"

namespace ArtCore {

// The exact kinds the reference rules tell apart; subclasses of these count as Other.
enum class ArtAssetKind { None, GameObject, Texture, Sprite, SpriteAtlas, Text, Other };

class ArtAsset {
public:
    ArtAsset() = default;
    ArtAsset(std::nullptr_t) {}           // NOLINT: reads as "no asset"
    ArtAsset(engine::GameObject* object)  // NOLINT: an engine object converts freely
        : kind_(object ? ArtAssetKind::GameObject : ArtAssetKind::None), object_(object), identity_(object) {}
    template <class T>
    ArtAsset(std::shared_ptr<T> shared)  // NOLINT: a shared asset converts freely
        : type_(typeid(std::remove_cv_t<T>)) {
        if (!shared) return;
        kind_ = KindOf<std::remove_cv_t<T>>();
        identity_ = shared.get();
        shared_ = std::const_pointer_cast<std::remove_cv_t<T>>(std::move(shared));
    }

    ArtAssetKind Kind() const { return kind_; }
    // The C++ type of a shared asset; engine::GameObject for an object.
    std::type_index Type() const {
        return kind_ == ArtAssetKind::GameObject ? typeid(engine::GameObject) : type_;
    }
    // What tells two handles of one asset apart from others; null for no asset.
    const void* Identity() const { return identity_; }
    // Not null and, for an engine object, not destroyed.
    bool Alive() const {
        if (kind_ == ArtAssetKind::GameObject) return static_cast<bool>(object_);
        return shared_ != nullptr;
    }
    explicit operator bool() const { return Alive(); }

    // The engine object while it lives; null for any other kind.
    engine::GameObject* GameObject() const { return object_.Get(); }
    // The shared asset when it is exactly a T; null otherwise.
    template <class T>
    std::shared_ptr<T> As() const {
        if (kind_ == ArtAssetKind::None || kind_ == ArtAssetKind::GameObject || type_ != typeid(T))
            return nullptr;
        return std::static_pointer_cast<T>(shared_);
    }

    // The same asset (by identity), alive or not.
    friend bool operator==(const ArtAsset& a, const ArtAsset& b) { return a.identity_ == b.identity_; }

private:
    template <class T>
    static constexpr ArtAssetKind KindOf() {
        if constexpr (std::is_same_v<T, engine::ui::Texture2D>) return ArtAssetKind::Texture;
        if constexpr (std::is_same_v<T, engine::ui::Sprite>) return ArtAssetKind::Sprite;
        if constexpr (std::is_same_v<T, engine::ui::SpriteAtlas>) return ArtAssetKind::SpriteAtlas;
        if constexpr (std::is_same_v<T, std::string>) return ArtAssetKind::Text;
        return ArtAssetKind::Other;
    }

    ArtAssetKind kind_ = ArtAssetKind::None;
    engine::Ref<engine::GameObject> object_;
    std::shared_ptr<void> shared_;
    std::type_index type_ = typeid(void);
    const void* identity_ = nullptr;
};

}  // namespace ArtCore
