#pragma once
// The app of the view package "art.remain" (its only data is where it runs, under "env"), and
// the types of its generated views' typed members.
#include "engine/ui/text.h"
#include "home/currency/art_currency_view.h"
#include "home/tile_art/env_app.h"

namespace ArtRemain {

inline constexpr char PackageName[] = "art.remain";
inline constexpr char AppEnvKey[] = "env";
using App = ArtTile::EnvApp<AppEnvKey>;

}  // namespace ArtRemain
