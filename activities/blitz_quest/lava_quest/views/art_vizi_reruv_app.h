#pragma once
// The app of the "art.lava.quest" view package: one per process, with its one value "Env" ("art"
// or "product"), which no view of the package reads.
#include "home/tile_art/env_app.h"

namespace ArtViziReruv {

inline constexpr char EnvKey[] = "Env";
using App = ArtTile::EnvApp<EnvKey>;
namespace Def {
using IApp = ArtTile::IEnvApp;
}  // namespace Def

}  // namespace ArtViziReruv
