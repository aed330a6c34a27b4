#pragma once
// The app of the "art.props.carnival" view package: one per process, with its one value "env",
// which no view of the package reads.
#include "home/tile_art/env_app.h"

namespace ArtZodidAzodadev {

inline constexpr char EnvKey[] = "env";
using App = ArtTile::EnvApp<EnvKey>;

}  // namespace ArtZodidAzodadev
