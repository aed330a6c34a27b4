#pragma once
// The class-wide loader between the game and the content catalogs: catalog loads with stored
// copies between runs, loads, preloads, instances and scenes by location with per-frame
// progress, the wait for catalogs in flight and the sprite-atlas tables. Main thread only.
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "engine/content/content_catalogs.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/ui/sprite_atlas.h"
#include "launch/framework/assets/snap_error.h"

namespace engine {
class GameObject;
}
namespace engine::view {
class ViewAsset;
}

namespace Corvane::Assets {

enum class SnapAssetLocationType : std::int32_t { Local = 0, Cache = 1, Remote = 2 };

template <class T>
class SnapAssetInfo;

class SnapAddressable {
public:
    using LocatorResult = std::function<void(std::exception_ptr, engine::catalog::LocatorPtr)>;
    using Progression = std::function<void(float)>;

    // Catalog id -> the keys of that catalog that name sprite atlases.
    using SpriteAtlasKeyTable = std::map<std::string, std::set<std::string>>;
    // Catalog id -> atlas key -> the atlas loaded for it by the catalog's binding.
    using SpriteAtlasLocatorTable =
        std::map<std::string, std::map<std::string, std::shared_ptr<engine::ui::SpriteAtlas>>>;
    // Atlas tag -> every atlas of that tag loaded by a binding.
    using SpriteAtlasTagTable = std::map<std::string, std::set<std::shared_ptr<engine::ui::SpriteAtlas>>>;

    SnapAddressable() = delete;

    // Initialises the catalog system (the shipped catalog) and records its atlas keys.
    static engine::Routine InitializeAsync(std::function<void(std::exception_ptr)> result);

    // Loads the stored copies of a downloaded catalog, then the catalog from its address.
    // Without `afterRemoteUpdate` the remote load runs here once and reports through `result`.
    // With it, `result` gets the newest stored copy at once (or neither error nor catalog)
    // and the remote load, retried every 6 s until it succeeds, is handed over as a routine
    // that reports through `afterRemoteResult`.
    static engine::Routine LoadContentCatalogAsync(
        std::string catalogPath, std::string providerSuffix, LocatorResult result,
        std::function<void(engine::Routine)> afterRemoteUpdate = {}, LocatorResult afterRemoteResult = {});

    // Whether the catalog system keeps a downloaded copy (its ".hash" file) of the address.
    static bool HasCatalogCached(const std::string& catalogPath);
    // Stored copies plus downloads added in this run; only grows.
    static std::int32_t CatalogVersion();
    static bool InRemoteLocatorSet(const engine::catalog::LocatorPtr& locator);
    static bool InCacheLocatorSet(const engine::catalog::LocatorPtr& locator);
    // Addresses whose load has begun and whose remote load has not ended yet.
    static const std::set<std::string>& LoadingContentCatalogSet();

    // Ends on the first frame on which no catalog is in flight.
    static engine::Routine WaitForLoadContentCatalog();
    // The same for the catalog of the key's package (defined with the lookups).
    static engine::Routine WaitForLoadContentCatalog(std::string key);
    // The first capture of "^Packages/(.+?)/", if any.
    static std::optional<std::string> PackageOf(std::string_view key);

    // A retry delay: ends after `seconds` of frame time, or earlier on demand for catalogs
    // (see the .cpp for how often demand may cut it short).
    static engine::Routine WaitForLoadContentCatalogSeconds(std::string catalogPath, float seconds);

    // Reports the operation's progress once a frame until it is done; without `progress` it
    // just waits for it.
    static engine::Routine Progress(std::shared_ptr<engine::catalog::OperationBase> operation,
                                    Progression progress, float minProgress, float maxProgress);

    // By location. A successful load stays held (the caller's to release through the catalog
    // system); a failed one is released.
    template <class T>
    static engine::Routine LoadAssetAsync(engine::catalog::LocationPtr location,
                                          std::function<void(std::exception_ptr, std::shared_ptr<T>)> result,
                                          Progression progress = {});
    // Downloads the location's bundles and loads it once, then releases everything.
    static engine::Routine PreloadAssetAsync(engine::catalog::LocationPtr location,
                                             std::function<void(std::exception_ptr)> result,
                                             Progression progress = {});
    static engine::Routine InstantiateAsync(
        engine::catalog::LocationPtr location, engine::GameObject* parent,
        std::function<void(std::exception_ptr, engine::GameObject*)> result, Progression progress,
        bool downloadDependencies);
    static engine::Routine LoadSceneAsync(
        engine::catalog::LocationPtr location, engine::LoadSceneMode loadMode,
        std::function<void(std::exception_ptr, std::optional<engine::catalog::SceneInstance>)> result,
        Progression progress, bool downloadDependencies);
    // A plain copy of the template under `parent`, made at once, not owned by the catalogs.
    static engine::GameObject* InstantiateGameObject(const engine::view::ViewAsset& asset,
                                                     engine::GameObject* parent);

    // Lookups and operations by key (defined in launch/framework/assets/snap_asset_info.h and
    // snap_addressable_lookup.cpp).
    template <class T>
    static engine::Routine GetAssetInfo(
        std::string key, std::function<void(std::shared_ptr<SnapAssetInfo<T>>, std::exception_ptr)> result);
    template <class T>
    static engine::Routine LoadAssetAsync(std::string key,
                                          std::function<void(std::exception_ptr, std::shared_ptr<T>)> result,
                                          Progression progress = {});
    template <class T = engine::view::ViewAsset>
    static engine::Routine PreloadAssetAsync(std::string key, std::function<void(std::exception_ptr)> result,
                                             Progression progress = {});
    static engine::Routine InstantiateAsync(
        std::string key, engine::GameObject* parent,
        std::function<void(std::exception_ptr, engine::GameObject*)> result, Progression progress = {});
    static engine::Routine LoadSceneAsync(
        std::string key, engine::LoadSceneMode loadMode,
        std::function<void(std::exception_ptr, std::optional<engine::catalog::SceneInstance>)> result,
        Progression progress = {});
    // Loads once every atlas of the catalog that is already on the device and registers it by
    // tag (defined with the lookups).
    static engine::Routine LoadSpriteAtlasByLocator(engine::catalog::LocatorPtr locator);

    // Sprite-atlas tables (launch/framework/assets/snap_sprite_atlas.cpp).
    static SpriteAtlasTagTable& SpriteAtlasSetByTag();
    static SpriteAtlasKeyTable& SpriteAtlasKeyByLocator();
    static SpriteAtlasLocatorTable& SpriteAtlasSetByLocator();
    // Records the catalog's atlas keys.
    static void InitSpriteAtlas(const engine::catalog::LocatorPtr& locator);
    // Loads the atlas "<atlasName>.spriteatlas" and hands it to `action`; nothing on failure.
    static engine::Routine LoadSpriteByTag(
        std::string atlasName, std::function<void(std::shared_ptr<engine::ui::SpriteAtlas>)> action);

    // The class's first use: registers the atlas request handler. Every operation calls it.
    static void EnsureStarted();

    // Tests: forgets every set, table and counter and unregisters the atlas handler; waits for
    // store jobs in flight.
    static void ResetForTests();

private:
    static std::exception_ptr OperationError(const engine::catalog::OperationBase& operation);
    // First step of preloads, instantiations and scene loads: the location's bundles, when asked
    // for. A successful download stays held for the content when `keepHeld`; a failed one is
    // released and sets `error`.
    static engine::Routine DownloadFirst(engine::catalog::LocationPtr location, bool downloadDependencies,
                                         std::shared_ptr<std::exception_ptr> error, bool keepHeld = true);
};

template <class T>
engine::Routine SnapAddressable::LoadAssetAsync(
    engine::catalog::LocationPtr location, std::function<void(std::exception_ptr, std::shared_ptr<T>)> result,
    Progression progress) {
    EnsureStarted();
    if (!location) {
        if (result) result(SnapError("LoadAssetAsync: no location"), nullptr);
        co_return;
    }
    auto handle = engine::catalog::ContentCatalogs::LoadAssetAsync<T>(location);
    engine::Routine waiting = Progress(handle.Operation(), std::move(progress), 0.0f, 1.0f);
    co_yield std::move(waiting);
    if (handle.Status() == engine::catalog::OperationStatus::Succeeded) {
        if (result) result(nullptr, handle.Result());
        co_return;
    }
    auto error = OperationError(*handle.Operation());
    if (result) result(error, nullptr);
    engine::catalog::ContentCatalogs::Release(handle);
}

}  // namespace Corvane::Assets
