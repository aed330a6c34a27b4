#pragma once
// The view every level root carries: it only runs the base start of the view logic.
#include "content/Catalog/Packages/art.pullpins/Assets/Res/Scenes/101/art_pull_pins_prefab_prefab.h"

namespace ArtPullPins::Art {

class ArtPbSceneViewPrefab : public Gen::PbSceneViewPrefab {};

}  // namespace ArtPullPins::Art
