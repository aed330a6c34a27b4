#pragma once
// The app of the "art.iap" view package: made on first use and kept to the end of the process;
// every view of the package is constructed with it. Its one value "Env" ("art" or "product") is
// read by no view of the package.
#include "home/tile_art/env_app.h"

namespace ArtIAPCell {

inline constexpr char EnvKey[] = "Env";
using App = ArtTile::EnvApp<EnvKey>;
using IApp = ArtTile::IEnvApp;

}  // namespace ArtIAPCell
