#pragma once
// Facts of the game that the ad rules ask for but that live in higher layers (the level in play,
// the play scene, the shop). The launch installs them; until then the answers are those of a
// player on level 1 outside a level, with nothing bought. Main thread.
#include <cstdint>
#include <functional>

namespace Corvane::Ads {

struct GameAdHooks {
    // The current level of the player's level record, counted from 1.
    std::function<std::int32_t()> CurrentLevel;
    // The play scene is the active one.
    std::function<bool()> IsInGameScene;
    // The play screen lets the bag-spring ad offer show.
    std::function<bool()> CanShowBagSpringAd;
    // The coin multiple of the level in play.
    std::function<std::int32_t()> CurrentLevelMultiple;
    // The player bought the removal of banners and interstitials.
    std::function<bool()> HasRemovedAd;

    static GameAdHooks& Instance();
    static std::int32_t Level();
    static bool InGameScene();
    static bool BagSpringAdAllowed();
    static std::int32_t LevelMultiple();
    static bool RemovedAd();
};

}  // namespace Corvane::Ads
