#pragma once
// The game's top-level scenes by build name, as the product settings name them, and the scene
// components that scene assets may name.
//
//   Corvane::Launch::RegisterSceneComponents();           // before any scene asset is made
//   Corvane::Launch::RegisterProductScenes(engine.Scenes());
#include "engine/scene.h"

namespace Corvane::Launch {

inline constexpr const char* HomeSceneBuildName = "HomeScene";
inline constexpr const char* GameSceneBuildName = "GameScene";
inline constexpr const char* SyncLoadingSceneBuildName = "SyncLoadingScene";

// "HomeSceneSwitch", "GameSceneSwitch", "CorvaneEditorSceneSwitch" (their objects as refs to a
// component of each object: "storyCamera", "mainCamera", ...) and "EventSystemSingleton". Again:
// the same registrations once more. The view logic's "UiLogic" with them.
void RegisterSceneComponents();

// The home scene (a "HomeCamera" root with its switch), the play scene (a "Main Camera" root with
// its switch) and the sync loading scene, each with nothing more in it yet.
void RegisterProductScenes(engine::SceneManager& scenes);

}  // namespace Corvane::Launch
