/*
 * Turns an activity into an asset address and, when needed, fetches that asset in the background.
 * Preload decides whether to start; a first routine waits for the catalogs and checks for a copy
 * that needs no fetching, and only without one does a second routine do the preload. Both routes
 * to success meet in Succeeded, which marks the address, runs the handlers and logs the end event.
 * The running list and the result map are plain shared state without a lock, so all of this
 * belongs on one thread.
 */
#include "launch/framework/assets/download_asset_helper.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

#include "core/logic/object.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/ui/view/view_asset.h"
#include "launch/framework/analytics_sink.h"
#include "launch/framework/assets/activity_facts.h"
#include "launch/framework/assets/snap_asset_info.h"
#include "launch/framework/assets/snap_error.h"

namespace Corvane::Assets {
namespace {

using ViewInfo = std::shared_ptr<SnapAssetInfo<engine::view::ViewAsset>>;

struct State {
    // One entry is added by each Download run and one removed when its preload ends.
    std::vector<std::string> running;
    // No entry: no download has been needed or finished yet. False: fetching began without success
    // so far. True: ready.
    std::map<std::string, bool> downloaded;
};

State& TheState() {
    static State state;
    return state;
}

// The reason is the error's text on failure; a success passes the literal text "null".
void ReportEnd(std::int32_t activityId, const std::string& uiType, const std::string& result,
               const std::string& reason) {
    Logic::Dictionary params{
        {"activiy_type", std::to_string(activityId)},
        {"ui_type", uiType},
        {"result", result},
        {"reason", reason},
    };
    AnalyticsSink::Log(AnalyticsSink::PlatformEs, DownloadAssetHelper::ActivityResDownloadEnd, params);
}

void Succeeded(std::int32_t activityId, const std::string& uiType, const std::string& address) {
    // Set before the handlers run, so that one asking IsDownloaded for this address already gets
    // true.
    TheState().downloaded[address] = true;
    // Copies: a handler may change the handlers.
    if (auto handler = DownloadAssetHelper::ActiveChangeHandler) handler();
    // Looked up only after ActiveChangeHandler has returned, because that handler may add or
    // remove actions and so invalidate an earlier iterator.
    auto action = DownloadAssetHelper::DownloadSuccessActions.find(address);
    if (action != DownloadAssetHelper::DownloadSuccessActions.end() && action->second) {
        auto call = action->second;
        call();
    }
    ReportEnd(activityId, uiType, "success", "null");
}

engine::Routine Download(std::int32_t activityId, std::string uiType, std::string address) {
    TheState().running.push_back(address);
    // Shared with the callback, which fills it while this routine is suspended; it stays null when
    // the preload reports no error.
    auto outcome = std::make_shared<std::exception_ptr>();
    engine::Routine preloading = SnapAddressable::PreloadAssetAsync<engine::view::ViewAsset>(
        address, [outcome](std::exception_ptr error) { *outcome = std::move(error); });
    co_yield std::move(preloading);
    auto& running = TheState().running;
    // The entry can be gone already if ResetForTests ran during the preload, so a miss is
    // accepted.
    if (auto it = std::find(running.begin(), running.end(), address); it != running.end()) running.erase(it);
    // The address keeps its false mark from CheckThenDownload, so a later Preload tries it again.
    if (*outcome) {
        ReportEnd(activityId, uiType, "fail", ErrorMessage(*outcome));
        co_return;
    }
    // A preload with nothing to fetch counts as downloaded.
    Succeeded(activityId, uiType, address);
}

// Waits for the catalogs first, since the address can only be looked up in catalogs that have
// finished loading.
engine::Routine CheckThenDownload(std::int32_t activityId, std::string uiType, std::string address) {
    engine::Routine waiting = SnapAddressable::WaitForLoadContentCatalog();
    co_yield std::move(waiting);
    auto cached = std::make_shared<bool>(false);
    engine::Routine checking =
        DownloadAssetHelper::IsRemoteDownloaded(address, [cached](bool done) { *cached = done; });
    co_yield std::move(checking);
    // An asset that needs no fetching still counts as a success: the handlers run and the end
    // event is logged, without any Download.
    if (*cached) {
        Succeeded(activityId, uiType, address);
        co_return;
    }
    TheState().downloaded[address] = false;
    // Started as a routine of its own, so this one ends here; the strings are moved because this
    // is their last use.
    RuvelCoroutine::StartCoroutine(Download(activityId, std::move(uiType), std::move(address)));
}

}  // namespace

// For example, "Foo", "Default" and "Bar" give "Packages/Foo/Default/Art/Bar".
std::string ArtPath::GetArtPrefabPath(const std::string& snapName, const std::string& uiType,
                                      const std::string& assetName) {
    return "Packages/" + snapName + "/" + uiType + "/Art/" + assetName;
}

std::string DownloadAssetHelper::GetPrefabName(const std::string& snapName, std::int32_t activityId,
                                               const std::string& assetName) {
    if (ActivityDataHelper::GetActivityResLocation(activityId)) return {};
    return ArtPath::GetArtPrefabPath(snapName, ActivityDataHelper::GetActivityUiType(activityId), assetName);
}

std::string DownloadAssetHelper::Preload(const std::string& snapName, std::int32_t activityId,
                                         const std::string& assetName) {
    // An activity without a row counts as switched off, so past this point the UI type comes from
    // a row and is at least "Default".
    if (!ActivityDataHelper::GetActivitySwitch(activityId) ||
        ActivityDataHelper::GetActivityResLocation(activityId))
        return {};
    const std::string uiType = ActivityDataHelper::GetActivityUiType(activityId);
    std::string address = ArtPath::GetArtPrefabPath(snapName, uiType, assetName);
    const State& state = TheState();
    const bool running =
        std::find(state.running.begin(), state.running.end(), address) != state.running.end();
    // The address is returned whether or not a download starts, so getting one back does not mean
    // the asset is ready; IsDownloaded tells that.
    if (!running && !IsDownloaded(address)) DownloadAsset(snapName, activityId, uiType, address);
    return address;
}

void DownloadAssetHelper::DownloadAsset(const std::string&, std::int32_t activityId,
                                        const std::string& uiType, const std::string& address) {
    Logic::Dictionary params{
        {"activiy_type", std::to_string(activityId)},
        {"ui_type", uiType},
    };
    // Logged before the check for a cached copy, so a cached asset also produces a start and an
    // end event.
    AnalyticsSink::Log(AnalyticsSink::PlatformEs, ActivityResDownloadStart, params);
    RuvelCoroutine::StartCoroutine(CheckThenDownload(activityId, uiType, address));
}

// Uses find rather than the index operator, which would insert a false entry for an address that
// was only asked about.
bool DownloadAssetHelper::IsDownloaded(const std::string& assetName) {
    auto it = TheState().downloaded.find(assetName);
    return it != TheState().downloaded.end() && it->second;
}

engine::Routine DownloadAssetHelper::IsDownloaded(std::string assetName, std::function<void(bool)> onResult) {
    auto found = std::make_shared<ViewInfo>();
    // The lookup's error is dropped: a failed lookup leaves the pointer null and is reported as
    // false.
    engine::Routine lookup = SnapAddressable::GetAssetInfo<engine::view::ViewAsset>(
        std::move(assetName), [found](ViewInfo info, std::exception_ptr) { *found = std::move(info); });
    co_yield std::move(lookup);
    if (onResult) onResult(*found && (*found)->IsLoaded());
}

engine::Routine DownloadAssetHelper::IsRemoteDownloaded(std::string assetName,
                                                        std::function<void(bool)> onResult) {
    auto found = std::make_shared<ViewInfo>();
    engine::Routine lookup = SnapAddressable::GetAssetInfo<engine::view::ViewAsset>(
        std::move(assetName), [found](ViewInfo info, std::exception_ptr) { *found = std::move(info); });
    co_yield std::move(lookup);
    // One suitable location is enough, and local ones do not count. A local location of size 0
    // beside a remote one of size 500 gives false; once the remote size is 0 the result is true.
    bool downloaded = false;
    if (*found) {
        for (const SnapAssetLocation& location : (*found)->Locations())
            if (location.Type() != SnapAssetLocationType::Local && location.DownloadSize() == 0)
                downloaded = true;
    }
    if (onResult) onResult(downloaded);
}

const std::vector<std::string>& DownloadAssetHelper::downloadAssetList() {
    return TheState().running;
}

const std::map<std::string, bool>& DownloadAssetHelper::downloadStateDic() {
    return TheState().downloaded;
}

void DownloadAssetHelper::ResetForTests() {
    // Overwritten in place, so references handed out by downloadAssetList and downloadStateDic
    // stay valid and show empty containers. The handlers are class statics outside State and need
    // their own clearing.
    TheState() = State{};
    ActiveChangeHandler = nullptr;
    DownloadSuccessActions.clear();
}

}  // namespace Corvane::Assets
