#pragma once
// What a widget makes copies of: a view asset, one taken from the catalogs by path on first
// use, or a maker of its own. The engine has no object cloning, so templates are view assets.
//
//   generator->flyGameObject = ObjectTemplate::FromCatalog("Assets/Views/FlyCoin.view");
#include <functional>
#include <memory>
#include <string>

#include "engine/game_object.h"

namespace engine::view {
class ComponentFields;
class ViewAsset;
}  // namespace engine::view

namespace ArtCore {

class ObjectTemplate {
public:
    using Maker = std::function<engine::GameObject*(engine::GameObject* parent, bool worldPositionStays)>;

    ObjectTemplate() = default;
    explicit ObjectTemplate(std::shared_ptr<const engine::view::ViewAsset> asset);
    explicit ObjectTemplate(Maker maker) : maker_(std::move(maker)) {}
    // Loaded synchronously through the content catalogs when first made; a path that no catalog
    // has, or that does not load, throws std::runtime_error naming it.
    static ObjectTemplate FromCatalog(std::string path);
    // The same, with the load begun now: the asset decodes off the main thread while the caller
    // goes on, and the first copy takes it (later copies load again, as FromCatalog's do).
    static ObjectTemplate FromCatalogAhead(std::string path);
    // The catalog path a view asset component's field names; empty when the field is.
    static ObjectTemplate FromField(const engine::view::ComponentFields& fields, const char* name);

    // A new copy under `parent`; null for an empty template.
    engine::GameObject* Instantiate(engine::GameObject* parent, bool worldPositionStays = false) const;
    explicit operator bool() const { return static_cast<bool>(maker_); }

    // Makes the view asset at a catalog path under `parent`, loaded synchronously.
    static engine::GameObject* InstantiateFromCatalog(const std::string& path, engine::GameObject* parent,
                                                      bool worldPositionStays = false);

private:
    Maker maker_;
};

}  // namespace ArtCore
