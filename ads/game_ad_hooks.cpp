#include "ads/game_ad_hooks.h"

namespace Corvane::Ads {

GameAdHooks& GameAdHooks::Instance() {
    // Never destroyed: ad callbacks may still ask while statics go away at exit.
    static auto* hooks = new GameAdHooks();
    return *hooks;
}

std::int32_t GameAdHooks::Level() {
    return Instance().CurrentLevel ? Instance().CurrentLevel() : 1;
}

bool GameAdHooks::InGameScene() {
    return Instance().IsInGameScene && Instance().IsInGameScene();
}

bool GameAdHooks::BagSpringAdAllowed() {
    return Instance().CanShowBagSpringAd && Instance().CanShowBagSpringAd();
}

std::int32_t GameAdHooks::LevelMultiple() {
    return Instance().CurrentLevelMultiple ? Instance().CurrentLevelMultiple() : 0;
}

bool GameAdHooks::RemovedAd() {
    return Instance().HasRemovedAd && Instance().HasRemovedAd();
}

}  // namespace Corvane::Ads
