#pragma once
// The app and data records of the "art.activity.collect-star" view package.
#include <cstdint>
#include <string>
#include <vector>

#include "home/tile_art/env_app.h"

namespace ArtActivityCollectStar {

inline constexpr char EnvKey[] = "env";
using App = ArtTile::EnvApp<EnvKey>;

namespace Def {
using IApp = ArtTile::IEnvApp;

// The settlement's "activityData": stars to show and the level clock in seconds.
struct ActivityData {
    std::int32_t Star = 0;
    std::int32_t Time = 0;
};

// One collected item: its count, an item image name or "coin", and a name nobody fills.
struct CollectItemData {
    std::int32_t Count = 0;
    std::string Image;
    std::string Name;
};
using CollectItemDataList = std::vector<CollectItemData>;
}  // namespace Def

}  // namespace ArtActivityCollectStar
