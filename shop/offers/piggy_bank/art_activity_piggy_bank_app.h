#pragma once
// The app of the "art.activity.piggy.bank" view package: one per process, with its one value
// "Env" ("Art" or "product"), which no view of the package reads.
#include "home/tile_art/env_app.h"

namespace ArtActivityPiggyBank {

inline constexpr char EnvKey[] = "Env";
using App = ArtTile::EnvApp<EnvKey>;
namespace Def {
struct IApp {
    static constexpr const char* EnvArt = "Art";
    static constexpr const char* EnvProduct = "product";
};
}  // namespace Def

}  // namespace ArtActivityPiggyBank
