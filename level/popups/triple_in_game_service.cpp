/*
 * Shows the end of a won level, choosing between two routes by a config switch that is off by
 * default. The star route waits, builds the pass parameter, lets a duel result go first if there
 * is one, and then opens the event's star screen or, without one, the ordinary pass popup. The
 * other route hands the win to the in-game service. The continue and exit callbacks travel along
 * either route; on the star route the parameter's `IsClickedContinue` picks which of them runs at
 * the close.
 */
#include "level/popups/triple_in_game_service.h"

#include <string>
#include <utility>

#include "core/platform/coroutine_util.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "level/popups/buy_prop_popup.h"
#include "level/popups/level_pass_popup_v3.h"
#include "level/progress/mgr/level_pass_popup_help.h"
#include "level/session/in_game_service.h"
#include "level/session/level_manager.h"
#include "state/config/server_config.h"

namespace Corvane::TriplePlugin {

namespace {

using Home::Level::LevelManager;
using Home::Level::PopupLevelPassParam;

// An empty callback is skipped, since calling an empty function would throw.
void Run(const Callback& callback) {
    if (callback) callback();
}

}  // namespace

// The collected items matter only to the star route; the other one passes an empty list.
void TripleInGameService::ShowFinishPop(std::int32_t collectCoin, CollectItems collectItems,
                                        Callback continueCallback, Callback exitCallback) {
    OnLevelFinish();
    if (Config::ServerConfig::GameBoolValue(CoreplayStarSwitchKey, false))
        ShowTripleFinishPop(collectCoin, std::move(collectItems), std::move(continueCallback),
                            std::move(exitCallback));
    else
        ShowTileFinishPop(collectCoin, std::move(continueCallback), std::move(exitCallback));
}

void TripleInGameService::OnLevelFinish() {
    // The home screen's event icons would be told to play their opening here; those icons are
    // not in the game yet.
}

void TripleInGameService::ShowTripleFinishPop(std::int32_t collectCoin, CollectItems collectItems,
                                              Callback continueCallback, Callback exitCallback) {
    Home::Popup::PopupManager::Instance().Pop<GamePlayer::Popup::BuyPropPopup>();
    // Runs after this call has returned, so everything is captured by value.
    auto open = [collectCoin, collectItems = std::move(collectItems),
                 continueCallback = std::move(continueCallback), exitCallback = std::move(exitCallback)] {
        // Looked up when the delay is over. With index 5 now current, the level just won is 5 - 1
        // = 4.
        auto& levels = LevelManager::Instance();
        // The win has already made the next level current.
        const auto passed = levels.GetLevelInfoByIndex(levels.GetCurrentLevelIndexFromZero() - 1);
        auto param = std::make_shared<PopupLevelPassParam>();
        // Level coins and collected coins are added up: 20 and 15 give 35. If the level is not
        // found, only the collected coins count and the other fields keep their defaults.
        param->LevelCoin = (passed ? passed->LevelCoin() : 0) + collectCoin;
        if (passed) {
            param->LevelMultiple = passed->LevelMultiple();
            param->LevelType = passed->LevelType();
            param->LevelStar = passed->LevelStar();
        }
        // The close callback shares the parameter and reads the answer when it runs, because the
        // player has not chosen yet at this point.
        TripleLevelPassPopupHelp::Popup(param, collectItems, [param, continueCallback, exitCallback] {
            Run(param->IsClickedContinue ? continueCallback : exitCallback);
        });
    };
    QxFramework::CoroutineUtil::DispatchAfter(Home::Level::InGameService::FinishPopDelay, std::move(open));
}

void TripleInGameService::ShowTileFinishPop(std::int32_t collectCoin, Callback continueCallback,
                                            Callback exitCallback) {
    Home::Level::IInGameService::Instance().ShowFinishPop(collectCoin, {}, std::move(continueCallback),
                                                          std::move(exitCallback));
}

void TripleLevelPassPopupHelp::Popup(std::shared_ptr<PopupLevelPassParam> param, CollectItems collectItems,
                                     Callback onClose) {
    const auto& duel = DuelResultScreen();
    // Both hooks must be set before the count is asked for; a count below 1 goes straight to the
    // pass popup.
    if (duel.CollectNum && duel.Open && duel.CollectNum() >= 1) {
        // The captures are moved out when the duel screen calls back, so it must do so no more
        // than once.
        duel.Open([param = std::move(param), collectItems = std::move(collectItems),
                   onClose = std::move(onClose)]() mutable {
            ToLevelPassPopup(std::move(param), std::move(collectItems), std::move(onClose));
        });
        return;
    }
    ToLevelPassPopup(std::move(param), std::move(collectItems), std::move(onClose));
}

void TripleLevelPassPopupHelp::ToLevelPassPopup(std::shared_ptr<PopupLevelPassParam> param,
                                                CollectItems collectItems, Callback onClose) {
    // The coins join the items as one more entry, but a total of zero adds none. The parameter
    // keeps the amount too, so the pass popup below still has it when the items are dropped.
    if (param && param->LevelCoin > 0) collectItems.push_back(CoinItem(param->LevelCoin));
    if (auto& screen = StarCollectScreen()) {
        screen(collectItems, std::move(param), std::move(onClose));
        ResetLevelFailed();
        return;
    }
    // Without the event's screen the win still gets its pass popup, without the items.
    GamePlayer::Popup::LevelPass::OpenLevelPassPopup(std::move(param), std::move(onClose));
}

void TripleLevelPassPopupHelp::ResetLevelFailed() {
    GamePlayer::Popup::LevelPass::LevelPassPopupHelp::ResetLevelFailed();
}

// Every value is text, the count included: 35 coins become a `count` of "35".
std::map<std::string, std::string> TripleLevelPassPopupHelp::CoinItem(std::int32_t coin) {
    return {{"id", "coin"}, {"count", std::to_string(coin)}, {"image", "coin"}};
}

// Returns a reference to the one instance, so the event installs its screen by assigning through
// it. Until then it is empty and ToLevelPassPopup takes the ordinary pass popup.
TripleLevelPassPopupHelp::StarCollectOpen& TripleLevelPassPopupHelp::StarCollectScreen() {
    static StarCollectOpen screen;
    return screen;
}

// Shared and assigned in the same way; Popup skips the duel step while either of its two hooks is
// unset.
TripleLevelPassPopupHelp::DuelResult& TripleLevelPassPopupHelp::DuelResultScreen() {
    static DuelResult screen;
    return screen;
}

}  // namespace Corvane::TriplePlugin
