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
// What the play scene is made of.
inline constexpr const char* GameSceneAsset = "Packages/art.addressable.image/Assets/Scenes/GameScene.scene";
// What the home scene is made of.
inline constexpr const char* HomeSceneAsset =
    "Packages/art.team/Assets/UI/Addressable/Prefab/TeamHomeScene.scene";

// "HomeSceneSwitch", "GameSceneSwitch", "CorvaneEditorSceneSwitch" (their objects as refs to a
// component of each object: "storyCamera", "mainCamera", ...) and "EventSystemSingleton". Again:
// the same registrations once more. The view logic's "UiLogic" with them.
void RegisterSceneComponents();

// The home scene (its scene asset: the "HomeCamera" root with its switch, the event system and
// the home page), the play scene (its scene asset: the "Main Camera" root with its switch, the
// event system and the play screen) and the sync loading scene.
void RegisterProductScenes(engine::SceneManager& scenes);

}  // namespace Corvane::Launch
