// Resolution of keys against the loaded catalogs, the operations by key, the wait for a key's
// package and the binding of a catalog's sprite atlases.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/content_catalogs.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/view/view_asset.h"
#include "launch/framework/assets/snap.h"
#include "launch/framework/assets/snap_addressable.h"
#include "launch/framework/assets/snap_asset_info.h"
#include "launch/framework/assets/snap_error.h"

namespace Corvane::Assets {

namespace catalog = engine::catalog;

namespace detail {

std::exception_ptr NotFoundResource(const std::string& key) {
    return SnapError("not found resource: " + key);
}

std::exception_ptr NotFoundLocation(const std::string& key) {
    return SnapError("not found location " + key);
}

namespace {

SnapAssetLocationType KindOf(const catalog::LocatorPtr& locator) {
    if (SnapAddressable::InRemoteLocatorSet(locator)) return SnapAssetLocationType::Remote;
    if (SnapAddressable::InCacheLocatorSet(locator)) return SnapAssetLocationType::Cache;
    return SnapAssetLocationType::Local;
}

}  // namespace

engine::Routine ResolveKey(std::string key, catalog::AssetType type,
                           std::function<void(std::vector<SnapAssetLocation>)> found) {
    SnapAddressable::EnsureStarted();
    std::vector<SnapAssetLocation> locations;
    // A snapshot: catalogs that finish loading while sizes are asked for count next time.
    const std::vector<catalog::LocatorPtr> locators = catalog::ContentCatalogs::Locators();
    for (const catalog::LocatorPtr& locator : locators) {
        if (!locator) continue;
        std::vector<catalog::LocationPtr> listed;
        if (!locator->Locate(key, type, listed) || listed.empty()) continue;
        const SnapAssetLocationType kind = KindOf(locator);
        catalog::LocationPtr location = listed.back();
        std::int64_t size = 0;
        if (kind != SnapAssetLocationType::Local) {
            auto query = catalog::ContentCatalogs::GetDownloadSizeAsync(location);
            if (!query.IsDone()) {
                auto wait = query.Wait();
                co_yield wait;
            }
            if (query.Status() == catalog::OperationStatus::Succeeded) size = query.Result();
            catalog::ContentCatalogs::Release(query);
        }
        locations.emplace_back(kind, std::move(location), locator, size);
    }
    if (found) found(std::move(locations));
}

}  // namespace detail

engine::Routine SnapAddressable::WaitForLoadContentCatalog(std::string key) {
    // An empty key stands for no key at all.
    if (key.empty()) co_return;
    std::optional<std::string> package = PackageOf(key);
    if (!package) {
        engine::Routine all = WaitForLoadContentCatalog();
        co_yield std::move(all);
        co_return;
    }
    // The wait without key raises the demand counter in its first step; stepping it once by
    // hand raises it for this package wait too, which cuts a pending retry delay short.
    {
        engine::Routine demand = WaitForLoadContentCatalog();
        demand.MoveNext();
    }
    engine::Routine waiting = Snap::WaitForLocator(*package);
    co_yield std::move(waiting);
}

engine::Routine SnapAddressable::InstantiateAsync(
    std::string key, engine::GameObject* parent,
    std::function<void(std::exception_ptr, engine::GameObject*)> result, Progression progress) {
    std::shared_ptr<SnapAssetInfo<engine::view::ViewAsset>> info;
    std::exception_ptr error;
    engine::Ref<engine::GameObject> held(parent);
    engine::Routine resolving = detail::ResolveOrWait<engine::view::ViewAsset>(std::move(key), info, error);
    co_yield std::move(resolving);
    if (!info) {
        if (result) result(error, nullptr);
        co_return;
    }
    if (detail::ParentLost(parent, held)) {
        if (result)
            result(SnapError("the parent of " + info->Key() + " was destroyed before it was made"), nullptr);
        co_return;
    }
    engine::Routine making = info->InstantiateAsync(std::move(result), parent, std::move(progress));
    co_yield std::move(making);
}

engine::Routine SnapAddressable::LoadSceneAsync(
    std::string key, engine::LoadSceneMode loadMode,
    std::function<void(std::exception_ptr, std::optional<catalog::SceneInstance>)> result,
    Progression progress) {
    std::shared_ptr<SnapAssetInfo<catalog::SceneAsset>> info;
    std::exception_ptr error;
    engine::Routine resolving = detail::ResolveOrWait<catalog::SceneAsset>(std::move(key), info, error);
    co_yield std::move(resolving);
    if (!info) {
        if (result) result(error, std::nullopt);
        co_return;
    }
    engine::Routine loading = info->LoadSceneAsync(std::move(result), loadMode, std::move(progress));
    co_yield std::move(loading);
}

engine::Routine SnapAddressable::LoadSpriteAtlasByLocator(catalog::LocatorPtr locator) {
    EnsureStarted();
    if (!locator) co_return;
    const std::string id = locator->LocatorId();
    if (SpriteAtlasSetByLocator().count(id) != 0) co_return;  // bound before, or binding now
    auto listed = SpriteAtlasKeyByLocator().find(id);
    if (listed == SpriteAtlasKeyByLocator().end()) co_return;  // the catalog lists no atlas
    // A copy: the tables may change while atlases load.
    const std::set<std::string> keys = listed->second;
    SpriteAtlasSetByLocator()[id];
    for (const std::string& key : keys) {
        std::shared_ptr<SnapAssetInfo<engine::ui::SpriteAtlas>> info;
        auto keepInfo = [&info](std::shared_ptr<SnapAssetInfo<engine::ui::SpriteAtlas>> found,
                                std::exception_ptr) { info = std::move(found); };
        engine::Routine resolving = GetAssetInfo<engine::ui::SpriteAtlas>(key, keepInfo);
        co_yield std::move(resolving);
        if (!info || !info->IsLoaded()) continue;  // unresolved, or still to download: bound on request
        std::shared_ptr<engine::ui::SpriteAtlas> atlas;
        auto keepAtlas = [&atlas](std::exception_ptr, std::shared_ptr<engine::ui::SpriteAtlas> loaded) {
            atlas = std::move(loaded);
        };
        engine::Routine loading = info->LoadAssetAsync(keepAtlas);
        co_yield std::move(loading);
        if (!atlas) continue;
        SpriteAtlasSetByLocator()[id][key] = atlas;
        SpriteAtlasSetByTag()[atlas->Name()].insert(atlas);
    }
}

}  // namespace Corvane::Assets
