#pragma once
// The app of the "art.activity.water.race" view package: one per process, with its one value
// "env" ("art" or "product"), which no view of the package reads.
#include "home/tile_art/env_app.h"

namespace ArtActivityWaterRace {

inline constexpr char EnvKey[] = "env";
using App = ArtTile::EnvApp<EnvKey>;
namespace Def {
using IApp = ArtTile::IEnvApp;
}  // namespace Def

}  // namespace ArtActivityWaterRace
