#pragma once
// The app of the Space Race look of the "art.space.race.activity" view package, with its one
// value "env" ("art" or "product"), which no view reads.
#include "home/tile_art/env_app.h"

namespace ArtSpaceRace {

inline constexpr char EnvKey[] = "env";
using App = ArtTile::EnvApp<EnvKey>;

namespace Def {
using IApp = ArtTile::IEnvApp;
}  // namespace Def

}  // namespace ArtSpaceRace
