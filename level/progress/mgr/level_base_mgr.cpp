/*
 * Books the end of a level as a fixed series of steps and keeps the average cost that follows from
 * it. FinishCurrentLevel and FailedCurrentLevel run their steps through Guarded, so an exception
 * in one is logged and the next still starts. The order matters: the user-state action comes
 * before the cost refresh, and the refresh before the event, so listeners find the new average.
 * Level data, pre-downloads and the reward asset come from the subclass through virtual methods.
 * Init must run first, as it sets up the subclass and takes the first average.
 */
#include "level/progress/mgr/level_base_mgr.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <utility>
#include <vector>

#include "core/event_bus/event_bus.h"
#include "core/log/log_manager.h"
#include "level/bonus/bonus_manager.h"
#include "level/pregame/winning_streak_manager.h"
#include "level/progress/level_const.h"
#include "level/progress/mgr/current_level.h"
#include "level/progress/mgr/level_pass_popup_help.h"
#include "level/progress/mgr/level_play_counter.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/tile_acts/zur_tile_acts.h"
#include "state/config/client_config.h"
#include "state/config/server_config.h"
#include "state/rules/request.h"
#include "state/rules/reward_helper.h"
#include "state/store/asset_enum.h"
#include "state/store/durnel.h"

namespace Corvane::Home::Level::LevelMgr {
namespace {

using Basic::Log::LogManager;
using ServerData::Actions::AssetEnum;

LevelBaseMgr::CurPartIndexSource& PartIndexSource() {
    static LevelBaseMgr::CurPartIndexSource source;
    return source;
}

// One step of a booking: a failure is logged and the booking goes on.
template <class Step>
void Guarded(const char* step, Step&& run) {
    // Catches everything, including exceptions not derived from std::exception, and hands the
    // current one to the log.
    try {
        run();
    } catch (...) {
        LogManager::LogFatal(std::string("LevelManager ") + step + " failed", std::current_exception(),
                             "LevelManager", "P1");
    }
}

// Queues a bonus under the "level_pass" source; ownership of it moves to the BonusManager.
void PrepareLevelPassBonus(AssetEnum asset, std::int32_t count) {
    auto bonus = std::make_unique<BonusSystem::BonusInfo>(
        ServerData::Helper::RewardHelper::CreateReward2Str(asset, count), "level_pass",
        "ShowLevelFinishReward", "home_page_show");
    BonusSystem::BonusManager::Instance().PrepareBonus(std::move(bonus));
}

}  // namespace

void LevelBaseMgr::SetCurPartIndexSource(CurPartIndexSource source) {
    PartIndexSource() = std::move(source);
}

// InitBasicInfo goes first so that the subclass has its data before the pre-download and asset
// calls below reach it.
void LevelBaseMgr::Init() {
    InitBasicInfo();
    PreDownloadTemplateFiles("Init", 0);
    RefreshUserLevelAvgCost();
    const std::int32_t levelAsset = GetLevelRewardStarAsset();
    const std::int32_t storyAsset = Config::ServerConfig::GameIntValue("story_consume_currency_type", 401);
    // Stars won in levels pay for the story, so both sides must name the same asset. A mismatch is
    // logged and start-up goes on.
    if (levelAsset != storyAsset) {
        std::string message = "AssetTypeNotMatch! Story need ";
        message += ServerData::Actions::AssetEnumName(static_cast<AssetEnum>(storyAsset));
        message += ", but level reward is ";
        message += ServerData::Actions::AssetEnumName(static_cast<AssetEnum>(levelAsset));
        LogManager::LogFatal(message, nullptr, "Story", "P0");
    }
}

std::int32_t LevelBaseMgr::GetCurrentLevelIndex() const {
    return CurrentLevelNumber();
}

std::shared_ptr<LevelInfo> LevelBaseMgr::GetCurrentLevelId() const {
    // Checks for a next level before the lookup, so callers get null past the end. Level number 5
    // is looked up at index 4.
    return HasNextLevel() ? GetLevelInfoByIndex(GetCurrentLevelIndexFromZero()) : nullptr;
}

void LevelBaseMgr::FinishCurrentLevel(std::int32_t collectCoin, std::int32_t levelCoin,
                                      std::int32_t levelStar, const LevelPassUpdateModel& updateModel) {
    Guarded("ValueTestRecordFinish", [this] { ValueTestRecordFinish(); });
    Guarded("PrepareReward", [&] {
        // Added in 64 bits, then clamped: 2,000,000,000 + 500,000,000 gives 2,147,483,647 instead
        // of overflowing, and a negative sum becomes 0, for which PrepareReward queues no coin
        // bonus.
        const std::int64_t coins = std::int64_t{collectCoin} + levelCoin;
        PrepareReward(static_cast<std::int32_t>(
                          std::clamp<std::int64_t>(coins, 0, std::numeric_limits<std::int32_t>::max())),
                      levelStar);
    });
    Guarded("level_pass_with_coin", [&] {
        Infrastructure::Durnel::Durnel::DoAction(
            "level_pass_with_coin", Logic::List{Logic::Object::Make<LevelPassUpdateModel>(updateModel)});
    });
    Guarded("GetAllLevelCost", [this] { RefreshUserLevelAvgCost(); });
    Guarded(LevelConst::LevelFinish, [] { Basic::EventBus::EventBus::Trigger(LevelConst::LevelFinish); });
    // Comes after level_pass_with_coin because it reads the current level number from the user
    // state.
    Guarded("LevelXComplete", [this] { SendLevelCompleteAct(); });
    Guarded("PreDownloadTemplateFiles", [this] { PreDownloadTemplateFiles("LevelPass", 1); });
}

void LevelBaseMgr::SendLevelCompleteAct() {
    // The passed level is the one before the current: a current level of 11 gives 10, the first of
    // the default milestones.
    const std::int32_t passed = GetCurrentLevelIndex() - 1;
    const auto milestones = Config::ClientConfig::GameIntArrayValue("data_af_level_pass", {10, 15, 20});
    if (auto* bus = Zur::IZurActService::GetInstance())
        bus->Act(Zur::ZurTileActLevelXComplete(passed, milestones));
}

void LevelBaseMgr::PrepareReward(std::int32_t coinCount, std::int32_t starCount) {
    // Has its own guard inside the caller's, so a failure to store the streak doesn't cost the
    // player the star and coin bonuses.
    Guarded("AddLevelWinningStreak",
            [] { PreGame::Data::WinningStreakManager::Instance().AddLevelWinningStreak(); });
    if (starCount > 0) PrepareLevelPassBonus(static_cast<AssetEnum>(GetLevelRewardStarAsset()), starCount);
    if (coinCount > 0) PrepareLevelPassBonus(AssetEnum::coin, coinCount);
}

// The event is last, so listeners find the streak already cleared and the average refreshed.
void LevelBaseMgr::FailedCurrentLevel() {
    Guarded("level_fail", [] { Infrastructure::Durnel::Durnel::DoAction("level_fail"); });
    Guarded("OnDurnelLevelFailed", [this] { OnDurnelLevelFailed(); });
    Guarded("GetAllLevelCost", [this] { RefreshUserLevelAvgCost(); });
    Guarded(LevelConst::LevelFail, [] { Basic::EventBus::EventBus::Trigger(LevelConst::LevelFail); });
}

void LevelBaseMgr::OnDurnelLevelFailed() {
    GamePlayer::Popup::LevelPass::LevelPassPopupHelp::SetLevelFailed();
    GamePlayer::Popup::LevelPass::LevelPassPopupHelp::SetLevelTimes();
    PreGame::Data::WinningStreakManager::Instance().ResetLevelWinningStreak();
}

std::int32_t LevelBaseMgr::GetPlayCount() const {
    return LevelPlayCounter::GetPlayCount(GetCurrentLevelIndex());
}

void LevelBaseMgr::RecordPlayCount() {
    const auto& source = PartIndexSource();
    // A level with parts 0, 1 and 2 that calls this at each part is counted once, at part 0.
    if (source && source() != 0) return;
    LevelPlayCounter::RecordPlayCount(GetCurrentLevelIndex());
}

void LevelBaseMgr::RefreshUserLevelAvgCost() {
    // Only the second value of the pair is kept; GetUserAvgCost returns this stored copy, so it is
    // as fresh as the last call here.
    userLevelAvgCost_ = ServerData::Requests::Request::GetAllLevelCost().second;
}

}  // namespace Corvane::Home::Level::LevelMgr
