/*
 * Prepares the play screen's assets at launch and then hands them out from maps held on the
 * singleton. Init starts Prepare, which asks for the background, waits for PreloadViews and
 * reports the first failure. PreloadViews runs the view loads and the atlas load side by side,
 * waits until they have ended, and then builds the pools one by one through SetUpPool, which needs
 * the views already in their map. The sprite routines answer from their maps when they can and
 * otherwise load and keep the result, so a lookup made before Init has finished still works but
 * starts its own load.
 */
#include "launch/loading/load_assets_manager.h"

#include <utility>

#include "core/log/log_manager.h"
#include "core/platform/coroutine_util.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/view/view_asset.h"
#include "engine/woken_wait.h"
#include "launch/framework/assets/snap_addressable.h"
#include "launch/framework/assets/snap_asset_info.h"
#include "launch/framework/assets/snap_error.h"
#include "launch/loading/tile_path_helper.h"
#include "state/config/client_config.h"
#include "ui_binding/assets/art_addressable_res_path.h"
#include "ui_kit/pools/recyclable_game_object_manager.h"

namespace Corvane::Assets {

using engine::ui::Sprite;
using engine::ui::SpriteAtlas;
using engine::view::ViewAsset;
using Infrastructure::Recyclable::RecyclableGameObjectManager;
using Infrastructure::Recyclable::RecyclableOriginal;
using Infrastructure::Recyclable::RecyclablePoolName;

namespace {

// A null error is ignored and a failure already held is never replaced. Callers therefore swap a
// null error for a SnapError first, or the failure would go unreported.
void KeepFirst(const std::shared_ptr<std::exception_ptr>& failure, std::exception_ptr error) {
    if (error && !*failure) *failure = std::move(error);
}

void ReportFailure(const std::string& what, const std::exception_ptr& error) {
    Basic::Log::LogManager::LogFatal("LoadAssetsManager " + what, error, "Launch", "P1");
}

}  // namespace

void LoadAssetsManager::Init(std::vector<LoadAssetMeta> assetMetas, InitCallback callback) {
    QxFramework::CoroutineUtil::StartCoroutine(Prepare(std::move(assetMetas), std::move(callback)));
}

// Static and fed by value, so the routine owns its metas and callback after Init has returned.
engine::Routine LoadAssetsManager::Prepare(std::vector<LoadAssetMeta> assetMetas, InitCallback callback) {
    // Loaded into the background cache; later story pictures come through PreloadBgSprite.
    TilePathHelper::GetGameBgSprite();
    // Shared with PreloadViews, which fills it in while this routine waits; still null afterwards
    // means success.
    auto failure = std::make_shared<std::exception_ptr>();
    // The views with their pools, and the common atlas.
    engine::Routine loading = PreloadViews(std::move(assetMetas), failure);
    co_yield std::move(loading);
    if (callback) callback(*failure);
}

namespace {

// Runs `load` and lets go of `inFlight` when it has ended, or when it is stopped.
engine::Routine WhileInFlight(engine::Routine load, std::shared_ptr<char> inFlight) {
    co_yield std::move(load);
    // The hold is dropped before the wake, so the check in PreloadViews finds it already gone when
    // it looks again.
    inFlight.reset();
    engine::WaitUntilWoken::WakeWaiting();
}

}  // namespace

// Works in two phases: the loads overlap and may end in whatever order, then one loop in the
// metas' order reports failures and builds pools. If the second meta's load fails before the
// first's, the first is still the failure handed back.
engine::Routine LoadAssetsManager::PreloadViews(std::vector<LoadAssetMeta> assetMetas,
                                                std::shared_ptr<std::exception_ptr> failure) {
    // With no metas the config is not read. A value of 1 selects each meta's lower warm count in
    // SetUpPool.
    const bool low =
        !assetMetas.empty() && Config::ClientConfig::GameIntValue("init_asset_loading_preload_type", 0) == 1;
    const std::string atlas =
        ArtAddressableImage::ArtAddressableResPath::Asset_AddressableResources_SpriteAtlas_Common;
    // Every load starts at once, so they overlap; what they found is taken in the metas' order
    // once all have ended, so the pools, the failures and their log lines come as one after
    // another would bring them.
    struct Outcome {
        bool failed = false;
        std::exception_ptr error;  // may be null for a load that found nothing
    };
    // One slot per meta plus a last one for the atlas: three metas give slots 0 to 2 for the views
    // and slot 3 for the atlas. It is shared because the load callbacks write to it on their own
    // schedule.
    auto outcomes = std::make_shared<std::vector<Outcome>>(assetMetas.size() + 1);
    // Counts running loads through its owners; the char itself is never read. Each WhileInFlight
    // holds one copy, so the weak pointer expires once the last of them lets go.
    auto inFlight = std::make_shared<char>();
    const std::weak_ptr<char> loads = inFlight;
    for (std::size_t i = 0; i < assetMetas.size(); ++i) {
        auto keep = [outcomes, i, path = assetMetas[i].Path](std::exception_ptr error,
                                                             std::shared_ptr<ViewAsset> view) {
            // A load that ends without an error but also without a view counts as failed.
            if (error || !view) {
                (*outcomes)[i] = {true, std::move(error)};
                return;
            }
            Instance()._gameObjects[path] = std::move(view);
        };
        QxFramework::CoroutineUtil::StartCoroutine(WhileInFlight(
            SnapAddressable::LoadAssetAsync<ViewAsset>(assetMetas[i].Path, std::move(keep)), inFlight));
    }
    auto keepAtlas = [outcomes, atlas](std::exception_ptr error, std::shared_ptr<SpriteAtlas> loaded) {
        if (error || !loaded) {
            outcomes->back() = {true, std::move(error)};
            return;
        }
        // Kept under its address, so GetSpriteByAtlasNameAndName finds the common atlas without
        // loading it again.
        Instance()._spriteAtlas[atlas] = std::move(loaded);
    };
    QxFramework::CoroutineUtil::StartCoroutine(
        WhileInFlight(SnapAddressable::LoadAssetAsync<SpriteAtlas>(atlas, std::move(keepAtlas)), inFlight));
    // This routine's own hold must go too, or the weak pointer would never expire and the wait
    // below would not end. If the loads have all ended by now, the wait is skipped.
    inFlight.reset();
    if (!loads.expired()) {
        auto allEnded = std::make_shared<engine::WaitUntilWoken>([loads] { return loads.expired(); });
        co_yield std::move(allEnded);
    }

    for (std::size_t i = 0; i < assetMetas.size(); ++i) {
        const LoadAssetMeta& meta = assetMetas[i];
        if (const Outcome& outcome = (*outcomes)[i]; outcome.failed) {
            ReportFailure("view " + meta.Path, outcome.error);
            KeepFirst(failure, outcome.error ? outcome.error : SnapError("no view at " + meta.Path));
        }
        // SetUpPool runs even after a failed load: it returns quietly when no view is kept, and
        // uses one kept by an earlier Init. An exception from one pool is recorded here, so the
        // remaining metas still get theirs.
        try {
            Instance().SetUpPool(meta, low);
        } catch (...) {
            ReportFailure("pool of " + meta.Path, std::current_exception());
            KeepFirst(failure, std::current_exception());
        }
    }
    // Taken last, so an atlas failure reaches the callback only when no view or pool failed before
    // it.
    if (const Outcome& outcome = outcomes->back(); outcome.failed) {
        ReportFailure("common atlas " + atlas, outcome.error);
        KeepFirst(failure, outcome.error ? outcome.error : SnapError("no atlas at " + atlas));
    }
}

// Learns the pool's name from a throwaway copy of the view, creates and warms the pool if it is
// new, and records the name for GetPoolName. The early returns record no name and report no
// failure, so GetPoolName then gives its fallback for that path.
void LoadAssetsManager::SetUpPool(const LoadAssetMeta& meta, bool low) {
    auto view = GetGameObjectByPath(meta.Path);
    if (!view) return;
    auto* pools = RecyclableGameObjectManager::Instance();
    if (!pools) return;
    // Views are data until made: one copy, idle under the pools, tells the pool its name.
    engine::GameObject* probe = view->Instantiate(pools->GetGameObject());
    if (!probe) return;
    probe->SetActive(false);
    auto* mono = meta.Type.Get(*probe);
    if (!mono) {
        engine::Object::Destroy(probe);
        return;
    }
    // Read before the probe is destroyed, since the component belongs to it.
    const RecyclablePoolName poolName = mono->GetPoolId();
    engine::Object::Destroy(probe);
    // Two metas whose views report the same pool id share one pool: the first creates and warms
    // it, and the second only gets its path recorded below.
    if (!pools->IsPoolExist(poolName)) {
        if (pools->InitObjectPool(RecyclableOriginal::FromViewAsset(poolName, view), meta.Type,
                                  meta.RecyclableCountLimit, false))
            pools->WarmObjectPool(poolName, low ? meta.RecyclableWarmCountLow : meta.RecyclableWarmCount);
    }
    _poolNames[meta.Path] = poolName;
}

std::shared_ptr<const ViewAsset> LoadAssetsManager::GetGameObjectByPath(const std::string& path) const {
    auto found = _gameObjects.find(path);
    return found == _gameObjects.end() ? nullptr : found->second;
}

// The fallback looks just like a recorded TileViewPool, so a caller can't tell an unknown path
// from a real entry.
RecyclablePoolName LoadAssetsManager::GetPoolName(const std::string& path) const {
    auto found = _poolNames.find(path);
    return found == _poolNames.end() ? RecyclablePoolName::TileViewPool : found->second;
}

// For a kept atlas the result arrives before any wait. A failed load is not remembered, so the
// next call tries again. Two calls that overlap on a new atlas each load it, and the later one to
// finish stays in the map.
engine::Routine LoadAssetsManager::GetSpriteByAtlasNameAndName(std::string atlasName, std::string name,
                                                               SpriteResult result) {
    {
        auto& atlases = Instance()._spriteAtlas;
        if (auto found = atlases.find(atlasName); found != atlases.end()) {
            if (result) result(nullptr, found->second->GetSprite(name));
            co_return;
        }
    }
    // Captures copies of the names and the callback, so it does not depend on this routine's own
    // variables.
    auto keep = [atlasName, name, result](std::exception_ptr error, std::shared_ptr<SpriteAtlas> atlas) {
        if (error || !atlas) {
            if (result) result(error ? error : SnapError("no atlas at " + atlasName), nullptr);
            return;
        }
        Instance()._spriteAtlas[atlasName] = atlas;
        if (result) result(nullptr, atlas->GetSprite(name));
    };
    engine::Routine loading = SnapAddressable::LoadAssetAsync<SpriteAtlas>(atlasName, std::move(keep));
    co_yield std::move(loading);
}

// Follows the same steps as the atlas lookup, but here a missing sprite is an error, not a null
// result.
engine::Routine LoadAssetsManager::GetSpriteByPath(std::string path, SpriteResult result) {
    {
        auto& sprites = Instance()._sprites;
        if (auto found = sprites.find(path); found != sprites.end()) {
            if (result) result(nullptr, found->second);
            co_return;
        }
    }
    auto keep = [path, result](std::exception_ptr error, std::shared_ptr<Sprite> sprite) {
        if (error || !sprite) {
            if (result) result(error ? error : SnapError("no sprite at " + path), nullptr);
            return;
        }
        Instance()._sprites[path] = sprite;
        if (result) result(nullptr, std::move(sprite));
    };
    engine::Routine loading = SnapAddressable::LoadAssetAsync<Sprite>(path, std::move(keep));
    co_yield std::move(loading);
}

// Drops only the map's share: whoever still holds the sprite keeps it, and the next
// GetSpriteByPath for this path loads it again.
void LoadAssetsManager::RemoveSpriteByPath(const std::string& path) {
    _sprites.erase(path);
}

}  // namespace Corvane::Assets
