#pragma once
// The mini-game's opening entry points: the play page and a level's asset, loaded, placed or
// looked up. Each returns a routine that does its work when the caller runs it. Main thread.
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "core/logic/pb/route_context.h"
#include "engine/routine.h"
#include "pull_pins/views/art_pb_scene_view_prefab.h"
#include "ui_binding/views/i_art_prefab.h"

namespace ArtPullPins::Art {

class Open {
public:
    Open() = delete;

    using Progress = std::function<void(float progress)>;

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
