/*
 * Answers the play act for as long as the controller's object lives: Awake subscribes a handler to
 * the act bus and OnDestroy cancels it. The handler starts a coroutine that tests its cases in a
 * fixed order and ends at the first that applies. The two static checks keep no state and read the
 * asset and template stores afresh at each call.
 */
#include "home/view/tile_core_play_controller.h"

#include <string>

#include "core/log/log_manager.h"
#include "home/popup_stack/popup/tips_manager.h"
#include "home/view/home_view_helper.h"
#include "launch/language/language_manager.h"
#include "level/progress/mgr/loading_helper.h"
#include "level/progress/templates/template_files.h"
#include "level/session/level_manager.h"
#include "modules/tile_acts/view_acts.h"
#include "pull_pins/i_mini_game_manager.h"
#include "state/store/user_asset.h"

namespace Corvane::Home::View {

namespace {

using ServerData::UserAsset;
using ServerData::Actions::AssetEnum;

// levelExists tells a known level that cannot be entered, logged as P0, from a level lookup that
// gave null, logged as P1. The template download is asked for even when there is no tips manager
// to show the toast.
void ReportMissingLevel(bool levelExists) {
    const std::int32_t index = Level::LevelManager::Instance().GetCurrentLevelIndex();
    std::string message = levelExists ? "Can not got to Game levelIndex: " : "Level index exceeds bounds : ";
    message += std::to_string(index);
    Basic::Log::LogManager::LogFatal(message, nullptr, "Home", levelExists ? "P0" : "P1");
    if (auto* tips = Popup::TipsManager::Instance())
        tips->ShowTips(Basic::Language::LanguageManager::Instance().GetTextWithId(
                           TileCorePlayController::LevelMissingTipId, ""),
                       3);
    Level::LevelManager::Instance().PreDownloadTemplateFiles("level_enter", 1);
}

}  // namespace

bool TileCorePlayController::CanGotoGameScene(const Level::LevelInfo& levelInfo) {
    if (levelInfo.PartInfos().empty()) return false;
    auto& templates = Level::Templates::TemplateFileManager::Instance();
    for (const auto& part : levelInfo.PartInfos()) {
        // A part without meta counts as missing, so one such part among several refuses the whole
        // level.
        const auto& meta = part.PartRawMeta();
        if (!meta || !templates.TemplateFileExist(meta->TemplateId())) return false;
    }
    return true;
}

bool TileCorePlayController::HasLifeToPlay() {
    // Unlimited lives leave the counted lives where they were, often at zero: they must still
    // let the player in.
    return UserAsset::GetAssetCount(AssetEnum::life) >= 1 ||
           UserAsset::GetUnlimitedAssetRemainingTime(AssetEnum::unlimited_life) > 0;
}

// Mini-games are tested before lives, so a due one opens even at zero lives. Lives are tested
// before the level, so a player without one gets the refill offer and no missing-level toast.
engine::Routine TileCorePlayController::OnActCorePlayTriggerEnter() {
    auto& miniGames = TilePullPins::IMiniGameManager::Instance();
    if (miniGames.ShouldShowMiniGameLevel()) {
        miniGames.ShowCurrentMiniGameLevel();
        co_return;
    }
    if (!HasLifeToPlay()) {
        HomeViewHelper::DoAskToBuyLife(PopupTitleType::NoMoreLife);
        co_return;
    }
    auto& levels = Level::LevelManager::Instance();
    auto levelInfo = levels.GetCurrentLevelId();
    if (!levelInfo || !CanGotoGameScene(*levelInfo)) {
        ReportMissingLevel(levelInfo != nullptr);
        co_return;
    }
    // The routine pauses here in both branches, and the checks above are not repeated when it
    // resumes.
    if (auto* bus = Zur::IZurActService::GetInstance()) {
        engine::Routine willEnter = bus->WaitForAct(Zur::ActCorePlayWillEnter{});
        co_yield std::move(willEnter);
    } else {
        co_yield engine::NextFrame;
    }
    HomeViewHelper::GotoNextLevel();
    if (levels.HasNextLevel())
        Loading::LoadingHelper::OnLevelClick(levels.GetCurrentLevelIndex(), levels.IsTestLevel() != 0);
}

void TileCorePlayController::Awake() {
    auto* bus = Zur::IZurActService::GetInstance();
    if (!bus) return;
    cancelOnActCorePlayNeedEnter_ = bus->On<Zur::ActCorePlayTriggerEnter>(
        [](std::shared_ptr<Zur::IZurContext>, const std::string&, const Zur::ActCorePlayTriggerEnter&) {
            return OnActCorePlayTriggerEnter();
        });
}

void TileCorePlayController::OnDestroy() {
    // The handle is empty when Awake found no bus, so it is tested before the call.
    if (cancelOnActCorePlayNeedEnter_) cancelOnActCorePlayNeedEnter_();
    cancelOnActCorePlayNeedEnter_ = nullptr;
}

}  // namespace Corvane::Home::View
