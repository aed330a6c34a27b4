/*
 * Fills the shared hook object with functions that look up the game's state each time they are
 * called, so the ad rules get the value of that moment and not the one at install time.
 */
#include "launch/modules/game_ad_hooks_install.h"

#include "ads/game_ad_hooks.h"
#include "launch/scene/scene_actions.h"
#include "level/progress/level_info.h"
#include "level/session/game_player.h"
#include "level/session/level_manager.h"
#include "play/view/game_player_view_helper.h"
#include "shop/offers/remove_ad_system.h"

namespace Corvane::Launch {

void InstallGameAdHooks() {
    auto& hooks = Ads::GameAdHooks::Instance();
    hooks.CurrentLevel = [] { return Home::Level::LevelManager::Instance().GetCurrentLevelIndex(); };
    hooks.IsInGameScene = [] { return SceneActions::IsInGameScene(); };
    hooks.CanShowBagSpringAd = [] { return GamePlayer::View::GamePlayerViewHelper::CanShowBagSpringAd(); };
    // Without level info the multiple is 0, so a caller must be ready for zero.
    hooks.CurrentLevelMultiple = [] {
        const auto& level = Home::Level::GamePlayer::GetLevelInfo();
        return level ? level->LevelMultiple() : 0;
    };
    hooks.HasRemovedAd = [] {
        return ServerData::Requests::ActivityRelated::Systems::RemoveAd::AdsRemoved();
    };
}

}  // namespace Corvane::Launch
