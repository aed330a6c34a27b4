/*
 * Wraps the making of a view object in one function, maker_, so that callers need not know where
 * the view comes from. The source is an asset already held, a catalog path loaded for each copy,
 * or a path whose load begins ahead of the first copy. Both catalog forms look the path up through
 * ViewLocation and report a failed load from InstantiateFromCatalog. A template without a source
 * makes null instead of throwing.
 */
#include "ui_kit/widgets/object_template.h"

#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/content/content_catalogs.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"

namespace ArtCore {

namespace {

// The view at a catalog path: the first catalog that lists it, its last location there.
engine::catalog::LocationPtr ViewLocation(const std::string& path) {
    namespace catalog = engine::catalog;
    for (const catalog::LocatorPtr& locator : catalog::ContentCatalogs::Locators()) {
        std::vector<catalog::LocationPtr> locations;
        // A locator that succeeds with an empty list is passed over, and the search goes on with
        // the next one.
        if (locator && locator->Locate(path, catalog::AssetType::View, locations) && !locations.empty())
            return locations.back();
    }
    return nullptr;
}

}  // namespace

// The closure shares ownership of the asset, so it lives as long as the template does. A null
// asset leaves the template empty.
ObjectTemplate::ObjectTemplate(std::shared_ptr<const engine::view::ViewAsset> asset) {
    if (asset)
        maker_ = [asset = std::move(asset)](engine::GameObject* parent, bool worldPositionStays) {
            return asset->Instantiate(parent, worldPositionStays);
        };
}

ObjectTemplate ObjectTemplate::FromField(const engine::view::ComponentFields& fields, const char* name) {
    std::string path = fields.String(name);
    // An empty field means no template; a wrong path is noticed only when a copy is made.
    return path.empty() ? ObjectTemplate{} : FromCatalog(std::move(path));
}

ObjectTemplate ObjectTemplate::FromCatalog(std::string path) {
    // Nothing is looked up yet: each copy runs its own lookup and load, and a missing asset throws
    // at that point.
    return ObjectTemplate([path = std::move(path)](engine::GameObject* parent, bool worldPositionStays) {
        return InstantiateFromCatalog(path, parent, worldPositionStays);
    });
}

ObjectTemplate ObjectTemplate::FromCatalogAhead(std::string path) {
    namespace catalog = engine::catalog;
    using Load = catalog::Handle<std::shared_ptr<engine::view::ViewAsset>>;
    // Let go of with the template when no copy took it.
    struct Ahead {
        // Empty if the path was in no catalog or a copy has already taken the load, so the
        // destructor releases only a handle that is still waiting here.
        std::optional<Load> load;
        ~Ahead() {
            if (load) catalog::ContentCatalogs::Release(*load);
        }
    };
    // Shared, so that copies of the closure refer to one load and only the first copy made takes
    // it.
    auto ahead = std::make_shared<Ahead>();
    if (catalog::LocationPtr location = ViewLocation(path))
        ahead->load = catalog::ContentCatalogs::LoadAssetAsync<engine::view::ViewAsset>(location);
    return ObjectTemplate(
        [path = std::move(path), ahead](engine::GameObject* parent, bool worldPositionStays) {
            if (ahead->load) {
                Load load = std::move(*ahead->load);
                // Moving the handle out leaves the optional filled, so it has to be emptied here;
                // otherwise the destructor would release the handle a second time.
                ahead->load.reset();
                // Blocks until the load is done, which is short if it had time to finish
                // beforehand.
                load.WaitForCompletion();
                std::shared_ptr<engine::view::ViewAsset> asset = load.Result();
                // The result is held in its own shared_ptr before the handle is let go.
                catalog::ContentCatalogs::Release(load);
                if (asset) return asset->Instantiate(parent, worldPositionStays);
            }
            // Not found or not loaded ahead: the synchronous load says why.
            return InstantiateFromCatalog(path, parent, worldPositionStays);
        });
}

engine::GameObject* ObjectTemplate::Instantiate(engine::GameObject* parent, bool worldPositionStays) const {
    return maker_ ? maker_(parent, worldPositionStays) : nullptr;
}

engine::GameObject* ObjectTemplate::InstantiateFromCatalog(const std::string& path,
                                                           engine::GameObject* parent,
                                                           bool worldPositionStays) {
    namespace catalog = engine::catalog;
    const catalog::LocationPtr location = ViewLocation(path);
    if (!location) throw std::runtime_error("the view asset '" + path + "' is in no catalog");
    auto handle = catalog::ContentCatalogs::LoadAssetAsync<engine::view::ViewAsset>(location);
    handle.WaitForCompletion();
    std::shared_ptr<engine::view::ViewAsset> asset = handle.Result();
    // Read before the release, because the message is needed after the handle has been given back.
    const std::string why = handle.OperationException();
    // Comes before the check, so the handle is given back on failure as well.
    catalog::ContentCatalogs::Release(handle);
    if (!asset) throw std::runtime_error("the view asset '" + path + "' did not load: " + why);
    return asset->Instantiate(parent, worldPositionStays);
}

}  // namespace ArtCore
