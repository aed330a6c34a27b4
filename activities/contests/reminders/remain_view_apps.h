#pragma once
// The apps of the quit-level reminder view packages ("art.activity.golden.treasure",
// "art.activity.bounty.treasure", "art.activity.balloon.rise", "art.activity.tile.pass"), each
// holding only where it runs under "env", and the types their generated views' members name.
#include "engine/ui/text.h"
#include "home/currency/art_currency_view.h"
#include "home/tile_art/env_app.h"

namespace ArtActivityGoldenTreasure {
inline constexpr char AppEnvKey[] = "env";
using App = ArtTile::EnvApp<AppEnvKey>;
}  // namespace ArtActivityGoldenTreasure

namespace ArtActivityBountyTreasure {
inline constexpr char AppEnvKey[] = "env";
using App = ArtTile::EnvApp<AppEnvKey>;
}  // namespace ArtActivityBountyTreasure

namespace ArtActivityBalloonRise {
inline constexpr char AppEnvKey[] = "env";
using App = ArtTile::EnvApp<AppEnvKey>;
}  // namespace ArtActivityBalloonRise

namespace ArtActivityDuzeVezu {
inline constexpr char AppEnvKey[] = "env";
using App = ArtTile::EnvApp<AppEnvKey>;
}  // namespace ArtActivityDuzeVezu
