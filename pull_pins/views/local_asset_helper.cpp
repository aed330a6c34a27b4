/*
 * Builds a level's asset address from its scene id and finds out whether that asset is on the
 * device or can be fetched ahead. The queries are routines: each waits on a nested lookup or
 * preload, whose callback fills a local variable, and then reports that variable through onResult.
 * Ids found local go into a process-wide map, so asking HasDownloadLocal again needs no lookup.
 * The remote catalog's location is kept apart from this, as a settable base joined to a fixed
 * pattern.
 */
#include "pull_pins/views/local_asset_helper.h"

#include <memory>
#include <utility>

#include "engine/ui/view/view_asset.h"
#include "launch/framework/assets/snap_addressable.h"
#include "launch/framework/assets/snap_asset_info.h"
#include "pull_pins/views/art_open.h"

namespace ArtPullPins::Load {

namespace {

using Info = Corvane::Assets::SnapAssetInfo<engine::view::ViewAsset>;

// The level's asset info, or null when no catalog holds it.
engine::Routine FindInfo(const std::string& sceneId, std::shared_ptr<Info>& info) {
    // The lookup's exception is dropped, so callers judge by info alone, and a null info counts as
    // not on the device. Both parameters refer to the caller's locals, which must outlive this
    // routine; the callers here keep them across the yield.
    engine::Routine finding = Corvane::Assets::SnapAddressable::GetAssetInfo<engine::view::ViewAsset>(
        LocalAssetHelper::GetSceneAddress(sceneId),
        [&info](std::shared_ptr<Info> found, std::exception_ptr) { info = std::move(found); });
    co_yield std::move(finding);
}

std::string& ContentBase() {
    static std::string base;
    return base;
}

}  // namespace

std::string LocalAssetHelper::GetSceneAddress(const std::string& sceneId) {
    return "Packages/art.pullpins/Assets/Res/Scenes/" + sceneId + "/ArtPullPinsPrefab.prefab";
}

std::map<std::string, bool>& LocalAssetHelper::PreloadSceneIdSuccess() {
    static std::map<std::string, bool> ids;
    return ids;
}

bool LocalAssetHelper::HasScene(const std::string& sceneId, bool) {
    return Art::Open::HasScene(sceneId);
}

engine::Routine LocalAssetHelper::IsDownloaded(std::string sceneId, std::function<void(bool)> onResult) {
    std::shared_ptr<Info> info;
    engine::Routine finding = FindInfo(sceneId, info);
    co_yield std::move(finding);
    // An entry with neither location is not downloaded here even at size 0, whereas
    // HasDownloadLocal accepts size 0 alone.
    const bool downloaded =
        info && (info->Location() || (info->RemoteLocation() && info->DownloadSize() == 0));
    if (onResult) onResult(downloaded);
}

engine::Routine LocalAssetHelper::HasDownloadLocal(std::string sceneId, std::function<void(bool)> onResult) {
    if (PreloadSceneIdSuccess().contains(sceneId)) {
        onResult(true);
        co_return;
    }
    std::shared_ptr<Info> info;
    engine::Routine finding = FindInfo(sceneId, info);
    co_yield std::move(finding);
    // Only a true answer is remembered. An id answered false is looked up again next time, so a
    // level downloaded in between can turn true.
    if (info && (info->Location() || info->DownloadSize() == 0)) {
        if (onResult) onResult(true);
        PreloadSceneIdSuccess()[sceneId] = true;
    } else if (onResult) {
        onResult(false);
    }
}

engine::Routine LocalAssetHelper::LoadEnumerator(std::string sceneId, std::function<void(bool)> onResult) {
    bool ok = false;
    engine::Routine preloading = Corvane::Assets::SnapAddressable::PreloadAssetAsync(
        GetSceneAddress(sceneId), [&ok](std::exception_ptr error) { ok = !error; });
    co_yield std::move(preloading);
    if (onResult) onResult(ok);
}

void PullPinsCatalogNameGetter::SetContentBase(std::string base) {
    ContentBase() = std::move(base);
}

// The parts are joined without adding a separator: with no base set, "debug" gives
// "addressables/pullpins/v4/debug/Android/catalog_v4.json".
std::string PullPinsCatalogNameGetter::GetCatalogName(const std::string& packageType) {
    return ContentBase() + "addressables/pullpins/v4/" + packageType + "/Android/catalog_v4.json";
}

}  // namespace ArtPullPins::Load
