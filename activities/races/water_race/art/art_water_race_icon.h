#pragma once
// The "pool_pursuit" look's home entrance icon: the generic event icon (status, countdown, corner
// mark) with the player's rank on a badge of its own. Its view asset is
// "Packages/art.activity.water.race/Assets/Art/ArtWaterRaceIcon.prefab", which carries the
// generic icon's definition under the view name "ArtWaterRaceIcon" plus "rankNode" and "rankText".
//
// Main thread only.
#include <cstdint>

#include "engine/ref.h"
#include "home/tile_art/art_activity_icon.h"

namespace engine::ui {
class Text;
}

namespace ArtActivityWaterRace::Art {

class ArtWaterRaceIcon final : public ArtTile::ArtActivityIcon::ArtActivityIconUIPrefab {
public:
    static constexpr const char* ViewName = "ArtWaterRaceIcon";
    static constexpr const char* Asset =
        "Packages/art.activity.water.race/Assets/Art/ArtWaterRaceIcon.prefab";

    engine::Ref<engine::GameObject> rankNode;
    engine::Ref<engine::ui::Text> rankText;

    void UpdateUIRank(bool needShow, std::int32_t rank);
};

// The icon's view class by its view name. Once.
void RegisterWaterRaceIcon();

}  // namespace ArtActivityWaterRace::Art
