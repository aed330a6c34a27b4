#pragma once
// The mini-game's opening entry points: the three popups, the play page and a level's asset, loaded, placed
// or looked up. Each returns a routine that does its work when the caller runs it. Main thread.
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "core/logic/pb/route_context.h"
#include "engine/routine.h"
#include "pull_pins/views/art_pb_scene_view_prefab.h"
#include "ui_binding/views/i_art_prefab.h"

namespace ArtPullPins::Art {

class ArtPpEntryPopupPrefab;
class ArtPpFailedPopupPrefab;
class ArtPpSuccessPopupPrefab;

class Open {
public:
    Open() = delete;

    using Progress = std::function<void(float progress)>;

    // Opens the entry popup in `ctx` with {"id": sceneId, "newPopupSwitch": newPopupSwitch};
    // `hasDownload` changes nothing (the preview checks for itself). `cb` gets the popup or the
    // failure.
    static engine::Routine Entry(std::shared_ptr<ArtCore::IArtOpenContext> ctx, std::string sceneId,
                                 bool newPopupSwitch, bool hasDownload,
                                 ArtCore::OpenResult<ArtPpEntryPopupPrefab> cb);
    static engine::Routine EntrySuccessPopup(std::shared_ptr<ArtCore::IArtOpenContext> ctx,
                                             ArtCore::OpenResult<ArtPpSuccessPopupPrefab> cb);
    static engine::Routine EntryFailPopup(std::shared_ptr<ArtCore::IArtOpenContext> ctx,
                                          ArtCore::OpenResult<ArtPpFailedPopupPrefab> cb);
    // Posts the opening of the page "ArtPullPinsScene" with {"id": sceneId} on the boot, waits a
    // frame and ends, without waiting for the page.
    static engine::Routine EntryScene(std::shared_ptr<ArtCore::IArtOpenContext> ctx, std::string sceneId);
    // Brings the level's asset into local storage without making it; onResult(null) on success.
    static engine::Routine LoadScene(std::shared_ptr<Logic::Pb::IRouteContext> ctx, std::string sceneId,
                                     Progress progress, std::function<void(std::exception_ptr)> onResult);
    // Makes the level under the asset service's own holder; the caller places it or gives it back
    // with ArtReference::Release. A root without a level view is released and reported.
    static engine::Routine OpenScene(
        std::shared_ptr<ArtCore::IArtOpenContext> ctx, std::string sceneId, Progress progress,
        std::function<void(Def::IPbSceneViewPrefab* view, std::exception_ptr error)> onResult);
    // Whether a catalog the asset service knows holds the level.
    static bool HasScene(const std::string& sceneId);
};

}  // namespace ArtPullPins::Art
