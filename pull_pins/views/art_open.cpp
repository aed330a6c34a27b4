/*
 * Builds the routines that open the mini-game's popups, its play page and its levels. The popup
 * openers pass an address and the popup's data to IArtPrefab::Open and yield the routine they get
 * back. The level functions turn a scene id into an asset address through LocalAssetHelper and ask
 * the asset service of the package's app. A missing service is told through the callback, or as
 * false from HasScene, and is not thrown. The routines take their arguments by value, because a
 * coroutine's body can run after the caller's own variables are gone.
 */
#include "pull_pins/views/art_open.h"

#include <stdexcept>
#include <utility>

#include "core/logic/pb/boot.h"
#include "engine/waits.h"
#include "pull_pins/views/art_pull_pins_app.h"
#include "pull_pins/views/local_asset_helper.h"
#include "pull_pins/views/mini_game_popups.h"
#include "pull_pins/views/test_scene_list.h"
#include "ui_binding/app.h"
#include "ui_binding/assets/art_reference.h"
#include "ui_binding/assets/i_art_assets_service.h"

namespace ArtPullPins::Art {

namespace {

constexpr const char* kNoService = "ArtAssetsService is null";
constexpr const char* kScenePage = "ArtPullPinsScene";

// Looked up anew on each call and possibly null, so callers test the result before using it.
std::shared_ptr<ArtCore::IArtAssetsService> Service() {
    return ArtCore::IArtAssetsService::Get(Gen::App::Instance());
}

}  // namespace

engine::Routine Open::Entry(std::shared_ptr<ArtCore::IArtOpenContext> ctx, std::string sceneId,
                            bool newPopupSwitch, bool /*hasDownload*/,
                            ArtCore::OpenResult<ArtPpEntryPopupPrefab> cb) {
    engine::Routine opening = ArtCore::IArtPrefab::Open<ArtPpEntryPopupPrefab>(
        std::move(ctx), EntryPopupAddress,
        Logic::Dictionary{{"id", Logic::Object(std::move(sceneId))},
                          {"newPopupSwitch", Logic::Object(newPopupSwitch)}},
        std::move(cb));
    co_yield std::move(opening);
}

engine::Routine Open::EntrySuccessPopup(std::shared_ptr<ArtCore::IArtOpenContext> ctx,
                                        ArtCore::OpenResult<ArtPpSuccessPopupPrefab> cb) {
    engine::Routine opening = ArtCore::IArtPrefab::Open<ArtPpSuccessPopupPrefab>(
        std::move(ctx), SuccessPopupAddress, Logic::Object{}, std::move(cb));
    co_yield std::move(opening);
}

engine::Routine Open::EntryFailPopup(std::shared_ptr<ArtCore::IArtOpenContext> ctx,
                                     ArtCore::OpenResult<ArtPpFailedPopupPrefab> cb) {
    engine::Routine opening = ArtCore::IArtPrefab::Open<ArtPpFailedPopupPrefab>(
        std::move(ctx), FailedPopupAddress, Logic::Object{}, std::move(cb));
    co_yield std::move(opening);
}

engine::Routine Open::EntryScene(std::shared_ptr<ArtCore::IArtOpenContext> ctx, std::string sceneId) {
    // The game's own road to the page, which shows no way to the developers' list.
    Test::TestSceneController::SetFromList(false);
    // Without a boot the page is not posted and no error is told; the routine still waits its one
    // frame and ends.
    if (auto boot = Logic::Pb::IBoot::GetInstance())
        boot->Post(Logic::Ui::App::Open(std::dynamic_pointer_cast<Logic::Pb::IContext>(ctx), kScenePage,
                                        Logic::Dictionary{{"id", Logic::Object(std::move(sceneId))}}));
    co_yield engine::NextFrame;
}

engine::Routine Open::LoadScene(std::shared_ptr<Logic::Pb::IRouteContext> ctx, std::string sceneId,
                                Progress progress, std::function<void(std::exception_ptr)> onResult) {
    auto service = Service();
    if (!service) {
        // This path ends without yielding, so the caller has its answer as soon as the routine
        // first runs.
        onResult(std::make_exception_ptr(std::runtime_error(kNoService)));
        co_return;
    }
    // onResult is moved away here, which is why the missing service has to be reported before this
    // call. The cast hands the service a null context when ctx is not an IContext.
    engine::Routine loading = service->Load<engine::GameObject>(
        std::dynamic_pointer_cast<Logic::Pb::IContext>(ctx), Load::LocalAssetHelper::GetSceneAddress(sceneId),
        std::move(progress), std::move(onResult));
    co_yield std::move(loading);
}

engine::Routine Open::OpenScene(
    std::shared_ptr<ArtCore::IArtOpenContext> ctx, std::string sceneId, Progress progress,
    std::function<void(Def::IPbSceneViewPrefab* view, std::exception_ptr error)> onResult) {
    auto service = Service();
    if (!service) {
        onResult(nullptr, std::make_exception_ptr(std::runtime_error(kNoService)));
        co_return;
    }
    // Kept as a local so that the callback can copy it into its error texts.
    const std::string address = Load::LocalAssetHelper::GetSceneAddress(sceneId);
    engine::Routine getting = service->Get<engine::GameObject>(
        std::dynamic_pointer_cast<Logic::Pb::IContext>(ctx), address, std::move(progress),
        [address, onResult](engine::GameObject* object, std::exception_ptr error) {
            // A null object without an error also counts as a failure. The caller therefore gets
            // either a view with a null error or a null view with an error.
            if (error || !object) {
                onResult(
                    nullptr,
                    error ? error : std::make_exception_ptr(std::runtime_error("no level at " + address)));
                return;
            }
            auto* view = object->GetComponent<Def::IPbSceneViewPrefab>();
            if (!view) {
                // The object has already been made, and the caller is about to get only null. It
                // has to be given back here, since the caller would have no pointer to release it
                // with.
                ArtCore::ArtReference::Release(object);
                onResult(nullptr, std::make_exception_ptr(
                                      std::runtime_error("prefab not implement IArtPrefab: " + address)));
                return;
            }
            onResult(view, nullptr);
        },
        nullptr);
    co_yield std::move(getting);
}

// False means that the level is unknown or that there is no service; the result does not tell the
// two apart.
bool Open::HasScene(const std::string& sceneId) {
    auto service = Service();
    return service && service->Has<engine::GameObject>(Load::LocalAssetHelper::GetSceneAddress(sceneId));
}

}  // namespace ArtPullPins::Art
