#pragma once
// The mini-game's views for view assets and its pages by name: the play page "ArtPullPinsScene"
// (scene view, retry, quit), the entry, failed and success popups with the entry popup's level
// preview, and the developers' list. Called at start-up, after any reset of the
// registries, with the runtime's components registered.
#include "engine/scene.h"

namespace ArtPullPins {

inline constexpr const char* kScenePage = "ArtPullPinsScene";

void RegisterPullPinsViews(engine::SceneManager& scenes);

}  // namespace ArtPullPins
