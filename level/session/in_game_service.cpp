/*
 * Starts a level, books its end and turns the answers of the end popups into the caller's continue
 * or exit callback. A confirmed quit goes through LevelEnd as a failure, then ShowLevelFailedPopup
 * picks a popup variant, whose answer lands in TryAgainOrExit. A win is booked by LevelEnd, and
 * ShowFinishPop, which relies on that booking having moved the current level on, shows its result.
 * The installed service and the level-end callbacks live in function-local statics, while hooks to
 * other features come from LevelSessionLinks and are skipped when unset.
 */
#include "level/session/in_game_service.h"

#include <algorithm>
#include <utility>

#include "core/event_bus/event_bus.h"
#include "core/log/log_manager.h"
#include "core/platform/coroutine_util.h"
#include "home/popup_stack/home_services.h"
#include "level/session/game_play_events_helper.h"
#include "level/session/level_end_popups.h"
#include "level/session/level_manager.h"
#include "level/session/level_session_links.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/tile_acts/zur_tile_game_acts.h"
#include "state/config/server_config.h"
#include "state/store/corvane_durnel.h"
#include "state/store/durnel.h"

namespace Corvane::Home::Level {

namespace {

using Basic::Log::LogManager;

std::shared_ptr<IInGameService>& Slot() {
    static std::shared_ptr<IInGameService> service = std::make_shared<InGameServiceStandIn>();
    return service;
}

// Kept apart from the service object, so registrations survive a SetInstance.
std::vector<IInGameService::LevelEndAction>& Actions() {
    static std::vector<IInGameService::LevelEndAction> actions;
    return actions;
}

// Calling an empty std::function throws std::bad_function_call, so callers may pass empty
// callbacks through here.
void Run(const IInGameService::Callback& callback) {
    if (callback) callback();
}

const LevelSessionLinks& Links() {
    return LevelSessionLinks::Current();
}

void ClearTryAgainFlags() {
    ILevelEndPopups::LevelFailedPopupIsClickedTryAgain() = false;
    ILevelEndPopups::FailPopupByProtagonistIsClickedTryAgain() = false;
}

// A free function, so the delayed lambda in ShowFinishPop can call it without capturing `this`.
void HideBannerNow() {
    if (Links().HideBanner) Links().HideBanner();
}

void ShowInterstitial(const char* chance) {
    if (Links().ShowInterstitial) Links().ShowInterstitial(chance);
}

// Player state that is not loaded counts as 0 lives, which sends a retry to the refill popup.
std::int32_t CurrentLives() {
    const auto* root = ServerData::Durnel::RootAttr();
    return root ? root->life().current_life() : 0;
}

}  // namespace

IInGameService& IInGameService::Instance() {
    return *Slot();
}

// The slot may hold the last owner of the old service, so a reference taken from Instance() must
// not be kept across this call.
void IInGameService::SetInstance(std::shared_ptr<IInGameService> service) {
    Slot() = service ? std::move(service) : std::make_shared<InGameServiceStandIn>();
}

void IInGameService::OnLevelEnd(LevelEndAction action) {
    if (action) Actions().push_back(std::move(action));
}

void IInGameService::OffLevelEnd(const LevelEndAction& action) {
    auto& actions = Actions();
    auto found = std::find(actions.begin(), actions.end(), action);
    if (found != actions.end()) actions.erase(found);
}

const std::vector<IInGameService::LevelEndAction>& IInGameService::LevelEndActions() {
    return Actions();
}

// The flags are cleared before "LevelBegin" fires, so its listeners no longer see the last level's
// retry choice. The event and the "level_enter" action go out before the level is looked up, so
// they happen even when there is none to play.
void InGameService::GameStart() {
    ClearTryAgainFlags();
    Basic::EventBus::EventBus::Trigger("LevelBegin");
    Infrastructure::Durnel::Durnel::DoAction("level_enter");
    auto& levels = LevelManager::Instance();
    const auto level = levels.GetCurrentLevelId();
    if (!level) {
        LogManager::LogFatal("GameStart: no current level to play", nullptr, "InGameService", "P1");
        return;
    }
    if (Links().StartGame) Links().StartGame(*level);
    levels.RecordPlayCount();
}

// Callbacks run for any status, then the status decides: Failed and Disaster book a failure and
// ignore `coin`, Success books a win, and Playing books nothing.
void InGameService::LevelEnd(PartStatus status, std::int32_t coin) {
    // A copy: a callback may register or remove others while it runs.
    const std::vector<LevelEndAction> actions = Actions();
    // The loop walks the copy, so a callback removed by an earlier one still runs this time, and
    // one added waits for the next level end.
    for (const auto& action : actions) {
        try {
            action();
        } catch (...) {
            // One broken report must not cost the player the level's booking.
            LogManager::LogFatal("a level-end callback failed", std::current_exception(), "InGameService",
                                 "P1");
        }
    }
    auto& levels = LevelManager::Instance();
    if (status == PartStatus::Failed || status == PartStatus::Disaster) {
        if (booking_.fail)
            booking_.fail();
        else
            levels.FailedCurrentLevel();
        return;
    }
    if (status != PartStatus::Success) return;

    ServerData::Requests::ActivityRelated::LevelPassUpdateModel model;
    std::int32_t levelCoin = 0;
    std::int32_t levelStar = 0;
    // Coins, stars and type come from the running game, not from the level manager. Without them
    // the win is still booked, with 0 level coins and 0 stars, so that the player's progress is
    // kept.
    auto* game = GamePlayEventsHelper::Game();
    const auto* level = game ? game->GetLevelInfo() : nullptr;
    if (level) {
        levelCoin = level->LevelCoin();
        levelStar = level->LevelStar();
        model.LevelType = static_cast<std::int32_t>(level->LevelType());
    } else {
        LogManager::LogFatal("LevelEnd: a won level without its level info", nullptr, "InGameService", "P1");
    }
    if (const auto* statistics = game ? game->LevelStatistics() : nullptr) {
        for (const auto& [tileId, count] : statistics->GetLevelTotalTileIdCountDictionary())
            model.LevelTilesInfo[tileId] = count;
        model.TotalGoldenCount = statistics->GoldenTileTotal;
        model.CollectGoldenCount = statistics->GoldenTileCollect;
    }
    model.CupPower = CupPower(levelStar);
    // Read before the booking, which makes the next level current. Winning level 12 gives 12 here,
    // while the act sent at the end reads the index again and carries 13.
    const std::int32_t wonLevel = levels.GetCurrentLevelIndex();
    if (booking_.finish)
        booking_.finish(coin, levelCoin, levelStar, model);
    else
        levels.FinishCurrentLevel(coin, levelCoin, levelStar, model);
    // Guarded because the win is already booked: a throw here would otherwise skip the
    // index-change act below and reach the caller.
    if (Links().LevelWon) {
        try {
            Links().LevelWon(wonLevel, 0, 0, levelStar);
        } catch (...) {
            LogManager::LogFatal("LevelEnd: an event failed to count the won level", std::current_exception(),
                                 "InGameService", "P1");
        }
    }
    if (auto* bus = Zur::IZurActService::GetInstance()) {
        Zur::ZurActTileLevelIndexChange act;
        act.BaseInfo.LevelIndex = levels.GetCurrentLevelIndex();
        bus->Act(std::move(act));
    }
}

// With 3 stars this gives 3 under "star_hard" and 1 under any other configured value.
std::int32_t InGameService::CupPower(std::int32_t levelStar) {
    return Config::ServerConfig::GameStringValue(CupPowerStrategyKey) == "star_hard" ? levelStar : 1;
}

void InGameService::ShowFinishPop(std::int32_t collectCoin, const CollectItems& collectItems,
                                  Callback continueCallback, Callback exitCallback) {
    ILevelEndPopups::Instance().CloseBuyPropPopup();
    // The lambda runs after this call has returned, so it owns copies of the items and callbacks;
    // capturing the `collectItems` reference could leave it dangling.
    auto open = [collectCoin, collectItems, continueCallback = std::move(continueCallback),
                 exitCallback = std::move(exitCallback)] {
        HideBannerNow();
        auto& levels = LevelManager::Instance();
        // The pass has already made the next level current.
        const auto passed = levels.GetLevelInfoByIndex(levels.GetCurrentLevelIndexFromZero() - 1);
        auto param = std::make_shared<PopupLevelPassParam>();
        // When no info is found, the popup shows just the collected coins and keeps the defaults
        // of its other level fields.
        param->LevelCoin = (passed ? passed->LevelCoin() : 0) + collectCoin;
        if (passed) {
            param->LevelMultiple = passed->LevelMultiple();
            param->LevelType = passed->LevelType();
            param->LevelStar = passed->LevelStar();
        }
        param->CollectItems = collectItems;
        // The close action shares `param` with the popup, which keeps the record alive and lets
        // the answer written there be read on closing.
        ILevelEndPopups::Instance().ShowLevelPass(param, [param, continueCallback, exitCallback] {
            Run(param->IsClickedContinue ? continueCallback : exitCallback);
        });
    };
    QxFramework::CoroutineUtil::DispatchAfter(FinishPopDelay, std::move(open));
}

void InGameService::ClickExitLevelGameCalculate() {
    if (Links().GameCalculate) Links().GameCalculate();
}

void InGameService::ShowQuitLevelPopup(Callback continueCallback, Callback exitCallback,
                                       Callback confirmQuitCallback) {
    ClickExitLevelGameCalculate();
    auto param = std::make_shared<QuitLevelPopupParam>();
    ILevelEndPopups::Instance().ShowQuitLevel(
        param, [param, continueCallback = std::move(continueCallback), exitCallback = std::move(exitCallback),
                confirmQuitCallback = std::move(confirmQuitCallback)] {
            // Closing the popup without the quit button leaves the level running: nothing is
            // booked and no callback runs.
            if (!param->CloseWithQuitButtonPressed) return;
            // Looked up when the popup closes instead of capturing `this`, so the service
            // installed at that moment handles the quit.
            auto& service = IInGameService::Instance();
            service.LevelEnd(PartStatus::Failed, 0);
            service.ShowLevelFailedPopup(continueCallback, exitCallback,
                                         InGameServiceConst::RemainPopupSourceQuit);
            Run(confirmQuitCallback);
        });
}

// The caller's panel takes the place of the failed popup, so what follows the booked failure,
// including any retry, is up to that panel.
void InGameService::ShowQuitLevelPopupWithTryAgainPanel(Callback showTryAgainPanel) {
    ClickExitLevelGameCalculate();
    auto param = std::make_shared<QuitLevelPopupParam>();
    ILevelEndPopups::Instance().ShowQuitLevel(param,
                                              [param, showTryAgainPanel = std::move(showTryAgainPanel)] {
                                                  if (!param->CloseWithQuitButtonPressed) return;
                                                  IInGameService::Instance().LevelEnd(PartStatus::Failed, 0);
                                                  Run(showTryAgainPanel);
                                              });
}

// The protagonist variant wins over the other two. Without it, the pre-game switch chooses between
// the booster popup and the plain failed popup. Whichever opens, its answer goes to
// TryAgainOrExit.
void InGameService::ShowLevelFailedPopup(Callback continueCallback, Callback exitCallback,
                                         const std::string& source) {
    auto& popups = ILevelEndPopups::Instance();
    const bool protagonist = popups.CheckOpenFailByProtagonist();
    const bool preGame = Links().PreGameSwitch && Links().PreGameSwitch();
    // Holds its own copies of the callbacks, since the popup may answer long after this method has
    // returned.
    auto again = [continueCallback, exitCallback](bool isAgain) {
        IInGameService::Instance().TryAgainOrExit(isAgain, continueCallback, exitCallback);
    };
    if (!protagonist && preGame) {
        // `source` is not passed on here, and the banner stays until TryAgainOrExit hides it.
        popups.PushPreGameAfterFail(std::move(again));
        return;
    }
    if (!protagonist) {
        auto param = std::make_shared<PopupLevelFailedParam>();
        param->Source = source;
        HideBanner();
        popups.ShowLevelFailed(param, [param, again] { again(param->IsClickedTryAgain); });
        return;
    }
    if (!preGame) HideBanner();
    // The quit or out-of-space popup may have opened it already: only its answer is rewired.
    if (popups.IsProtagonistFailedPopupOpen())
        popups.SetProtagonistFailedPopupClose(std::move(again));
    else
        popups.OpenProtagonistFailedPopup(source, !preGame, std::move(again));
}

// A retry needs at least one life. With none, the refill popup comes first and its close decides
// between retry and exit; otherwise the answer is carried out at once.
void InGameService::TryAgainOrExit(bool isAgain, Callback continueCallback, Callback exitCallback) {
    if (isAgain && CurrentLives() < 1) {
        ShowInterstitial("interstitial_level_try_again");
        IHomeServices::Instance().ShowRefillLivesPopup(
            PopupTitleType::NoMoreLife, 1,
            [continueCallback = std::move(continueCallback), exitCallback = std::move(exitCallback)] {
                // Lives are counted again because the refill popup can close without a refill, and
                // then the retry turns into an exit.
                if (CurrentLives() < 1) {
                    Run(exitCallback);
                    return;
                }
                // Set before `continueCallback` so that it can already read them; the next
                // GameStart clears both.
                ILevelEndPopups::LevelFailedPopupIsClickedTryAgain() = true;
                ILevelEndPopups::FailPopupByProtagonistIsClickedTryAgain() = true;
                Run(continueCallback);
            });
        return;
    }
    HideBanner();
    if (isAgain) {
        ShowInterstitial("interstitial_level_try_again");
        Run(continueCallback);
    } else {
        ShowInterstitial("interstitial_level_quit");
        Run(exitCallback);
    }
}

void InGameService::ShowBanner() {
    if (Links().ShowBanner) Links().ShowBanner();
}

void InGameService::HideBanner() {
    HideBannerNow();
}

void InGameService::ShowBumperDuelArtGameMainTips(engine::Transform* transform) {
    if (Links().BumperDuelArtGameMainTips) Links().BumperDuelArtGameMainTips(transform);
}

}  // namespace Corvane::Home::Level
