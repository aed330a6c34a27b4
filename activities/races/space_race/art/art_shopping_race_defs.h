#pragma once
// The app of the Shopping Race look of the "art.space.race.activity" view package, an app of its
// own beside the Space Race look's, with the same one value "env".
#include "home/tile_art/env_app.h"

namespace ArtShoppingRace {

inline constexpr char EnvKey[] = "env";
using App = ArtTile::EnvApp<EnvKey>;

namespace Def {
using IApp = ArtTile::IEnvApp;
}  // namespace Def

}  // namespace ArtShoppingRace
