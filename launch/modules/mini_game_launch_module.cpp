/*
 * Brings the mini-game into the launch by registering what its views need, giving its manager five
 * adapters and then waiting frame by frame for the ready callback. The adapters carry calls both
 * ways: the library reads scene rows, switches and the current level through them, and sends won
 * rewards and the finish popup back. Registration comes before Init, and the user data hook is
 * added after it. The manager and the game services are reached through their singletons, so the
 * adapters hold no state of their own.
 */
#include "launch/modules/mini_game_launch_module.h"

#include <utility>

#include "engine/engine.h"
#include "engine/physics/physics_components.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "home/popup_stack/popup/tips_manager.h"
#include "launch/modules/mini_game_switch_helper.h"
#include "level/bonus/bonus_manager.h"
#include "level/popups/level_pass_popup_v3.h"
#include "level/session/level_manager.h"
#include "pull_pins/flow/mini_game_manager.h"
#include "pull_pins/runtime/runtime_components.h"
#include "pull_pins/views/mini_game_popups.h"
#include "pull_pins/views/pull_pins_views.h"
#include "remote_config/account/acc_sys.h"
#include "state/config/client_config.h"
#include "state/rules/reward_helper.h"

namespace Corvane::Launch {
namespace {

using Config::ClientConfig;
using ServerData::Actions::AssetEnum;

// Looks the manager up at the time of the sync, so the hook needs no captured object.
void OnMiniGameUserDataSynced() {
    TilePullPins::IMiniGameManager::Instance().OnUserDataSynced();
}

// Packs the asset and count into one reward string and queues it under the mini-game's fixed
// source, action and chance.
void PrepareMiniGameBonus(AssetEnum asset, std::int32_t count) {
    std::string reward = ServerData::Helper::RewardHelper::CreateReward2Str(asset, count);
    Home::BonusSystem::BonusManager::Instance().PrepareBonus(std::make_shared<Home::BonusSystem::BonusInfo>(
        std::move(reward), MiniGameLaunchModule::MiniGameBonus::BonusSource,
        MiniGameLaunchModule::MiniGameBonus::FlowAction, MiniGameLaunchModule::MiniGameBonus::FlowChance));
}

}  // namespace

Config::RawMetaList<Config::ConfigMinigameSceneRawMeta>
MiniGameLaunchModule::MiniGameDataList::AllRawMetas() {
    return ClientConfig::GetRawMetas<Config::ConfigMinigameSceneRawMeta>();
}

// Goes through the helper because the campaign list can turn the mini-game on before the plain
// switch is read.
bool MiniGameLaunchModule::MiniGameBrindex::minigame_switch() {
    return MiniGameSwitchHelper::minigame_switch();
}
bool MiniGameLaunchModule::MiniGameBrindex::minigame_pre_game_popup_switch() {
    return ClientConfig::GameBoolValue("minigame_pre_game_popup_switch", false);
}
bool MiniGameLaunchModule::MiniGameBrindex::minigame_level_value_test_switch() {
    return ClientConfig::GameBoolValue("minigame_level_value_test_switch", false);
}
bool MiniGameLaunchModule::MiniGameBrindex::minigame_get_story_star_switch() {
    return ClientConfig::GameBoolValue("minigame_get_story_star_switch", false);
}

std::int32_t MiniGameLaunchModule::MiniGameLevelInfo::GetCurrentLevel() {
    return Home::Level::LevelManager::Instance().GetCurrentLevelIndex();
}

// With (0, 2) only a star bonus is queued, with (50, 0) only a coin bonus; zero or negative counts
// queue nothing.
void MiniGameLaunchModule::MiniGameBonus::PrepareBonus(std::int32_t coinCount, std::int32_t starCount) {
    // Coins and stars are separate rewards: a result without coins still pays its stars.
    if (coinCount >= 1) PrepareMiniGameBonus(AssetEnum::coin, coinCount);
    if (starCount > 0)
        PrepareMiniGameBonus(static_cast<AssetEnum>(Home::Level::LevelManager::Instance().LevelStarAsset()),
                             starCount);
}

// Only the coins vary; the multiple of 0 and the single star are fixed for a mini-game pass.
std::shared_ptr<Home::Level::PopupLevelPassParam> MiniGameLaunchModule::MiniGameLevelPassPopup::MakeParam(
    std::int32_t coin) {
    auto param = std::make_shared<Home::Level::PopupLevelPassParam>();
    param->LevelCoin = coin;
    param->LevelMultiple = 0;
    param->LevelType = Home::Level::LevelType::MiniGame;
    param->LevelStar = 1;
    return param;
}

void MiniGameLaunchModule::MiniGameLevelPassPopup::ShowFinishPage(std::int32_t coin,
                                                                  std::int32_t /*retryTimes*/,
                                                                  std::function<void()> finishedCallback) {
    Home::Popup::PopupManager::Instance().Push<GamePlayer::Popup::LevelPass::LevelPassPopupV3>(
        MakeParam(coin), std::move(finishedCallback));
}

engine::Routine MiniGameLaunchModule::DoLaunchCoroutine(Basic::Launch::LaunchModuleFinishCallback callback) {
    Begin();
    // Shared with the library, which reports readiness through it.
    auto finished = std::make_shared<bool>(false);
    // The level runtime's components, the popups and the play page, for the mini-game's views.
    engine::physics::RegisterPhysicsComponents();
    ArtPullPins::Raw::RegisterPullPinsRuntimeComponents();
    // Without a current engine the page registration is skipped, while the manager is still set up
    // below.
    if (auto* engine = engine::Engine::Current()) ArtPullPins::RegisterPullPinsViews(engine->Scenes());
    // The real manager, unless one is installed already (a test's).
    if (!TilePullPins::IMiniGameManager::Installed()) TilePullPins::MiniGameManager::Instance();
    // The tips manager is looked up when a tip is shown, and the tip is dropped if there is none.
    ArtPullPins::Art::ArtPpEntryPopupPrefab::SetTipsShower([](const std::string& text, float seconds) {
        if (auto* tips = Home::Popup::TipsManager::Instance()) tips->ShowTips(text, seconds);
    });
    // The callback holds its own share of the flag, so it can write to it even after this
    // coroutine is gone. If it runs inside Init, the loop below ends without waiting a frame.
    TilePullPins::IMiniGameManager::Instance().Init(
        std::make_shared<MiniGameDataList>(), std::make_shared<MiniGameBrindex>(),
        std::make_shared<MiniGameLevelInfo>(), std::make_shared<MiniGameBonus>(),
        std::make_shared<MiniGameLevelPassPopup>(), [finished] { *finished = true; });
    // Added after Init, so a sync reported through this hook finds a manager that already has its
    // adapters.
    AccSys::AccSys::Instance().AddDurnelSyncAction(&OnMiniGameUserDataSynced);
    while (!*finished) co_yield engine::NextFrame;
    // Reached only once the ready callback has run, as the wait has no time limit.
    Finish(callback);
}

}  // namespace Corvane::Launch
