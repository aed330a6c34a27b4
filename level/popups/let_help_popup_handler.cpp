/*
 * Runs the retry offer of one extra tray slot, from the eligibility test to the answer.
 * TryShowLetHelp tests the current try, reads the configured offer type and hands the callback to
 * the first offer that accepts it. The ad offer reads its result from the popup's parameter after
 * the popup closes. The coin offer spends the coins itself and keeps its state in a shared
 * CoinShowing, held by the view's handlers, so that buying and closing lead to a single answer.
 * Granting the slot is left to the callback.
 */
#include "level/popups/let_help_popup_handler.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include "ads/tile_ad_util.h"
#include "board/core/i_expansion_bag_service.h"
#include "board/core/i_prop_service.h"
#include "board/services/expansion_bag_service.h"
#include "core/logic/object.h"
#include "engine/log.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "level/popups/let_help_popup.h"
#include "level/popups/popup_texts.h"
#include "level/popups/popup_wiring.h"
#include "level/session/level_manager.h"
#include "play/view/current_game.h"
#include "remote_config/server_logs/server_log.h"
#include "shop/iap_helper.h"
#include "shop/iap_manager.h"
#include "state/config/client_config.h"
#include "state/rules/game_actions.h"
#include "state/rules/request.h"
#include "state/store/asset_enum.h"
#include "state/store/user_asset.h"

namespace Corvane::GamePlayer::LetHelp {

namespace {

using Infrastructure::ServerLogs::ServerLog;
using ServerData::Actions::AssetEnum;

constexpr const char* ShopSwitchKey = "iap_shop_switch";

// Wraps the text without throwing, since outcomes travel to the callback as values.
std::exception_ptr Error(const char* message) {
    return std::make_exception_ptr(std::runtime_error(message));
}

void Log(const std::string& eventName, Logic::Dictionary param) {
    ServerLog::Log(Infrastructure::ServerLogs::ES, eventName, param);
}

// The coin offer's state for one showing.
struct CoinShowing {
    // Read once when the offer opens. The button text, the balance test and the spend all use this
    // value, so the player is charged the price shown.
    std::int32_t price = 0;
    std::string rewardText;
    LetHelpClose onClose;
    std::function<void()> closeView;
    // Blocks a second buy tap while one is being handled, which includes the time the shop is
    // open.
    bool buying = false;
    bool done = false;

    // Answers the caller at most once. The flag is set before the callback runs, so a call made
    // from inside the callback returns at once.
    void Finish(std::exception_ptr error, const std::string& reward, const std::string& source) {
        if (done) return;
        done = true;
        if (onClose) onClose(std::move(error), reward, source);
    }
};

void OnCoinBuy(const std::shared_ptr<CoinShowing>& showing) {
    if (showing->buying || showing->done) return;
    showing->buying = true;
    LetHelpPopupHandler::ReportClick(LetHelpConst::LetHelpCoin, LetHelpConst::LetHelpCoin);
    // With a price of 100, a balance of 99 stops here and a balance of 100 goes on to the spend.
    if (ServerData::UserAsset::GetAssetCount(AssetEnum::coin) < showing->price) {
        LetHelpPopupHandler::ReportPay(LetHelpConst::LetHelpCoin, false);
        if (Config::ClientConfig::GameBoolValue(ShopSwitchKey, false)) {
            // The shop's close action holds the showing weakly: it does not prolong the offer, and
            // does nothing if the offer is gone by then. Until it runs, buying stays true and
            // further taps are ignored.
            std::weak_ptr<CoinShowing> weak = showing;
            CoinLetHelp::JumpIAPShop([weak] {
                if (auto alive = weak.lock()) alive->buying = false;
            });
        } else {
            Popup::Toast(Popup::Text(Popup::CoinsShortTextId, Popup::CoinsShortText));
            showing->buying = false;
        }
        // The view stays open and the caller gets no answer yet, so the player can try again with
        // more coins.
        return;
    }
    // The slot is granted only for coins actually paid: a spend the rules refuse leaves the
    // offer open.
    const bool paid = ServerData::Actions::ActionCollection::TryDoAction(
        "expense_coin",
        Logic::List{Logic::Object(showing->price), Logic::Object(LetHelpConst::LetHelpCoinSource)});
    LetHelpPopupHandler::ReportPay(LetHelpConst::LetHelpCoin, paid);
    showing->buying = false;
    if (!paid) {
        engine::Debug::LogError("CoinLetHelp: expense_coin refused for " + std::to_string(showing->price));
        Popup::Toast(Popup::Text(Popup::CoinsShortTextId, Popup::CoinsShortText));
        return;
    }
    // The view is closed first, then the outcome goes out. Once Finish has run, a late close tap
    // can no longer report an error.
    if (showing->closeView) showing->closeView();
    showing->Finish(nullptr, showing->rewardText, LetHelpConst::LetHelpCoinSource);
}

}  // namespace

// The type is compared first, so ad readiness is not queried when another offer is configured.
bool AdLetHelp::CanShow(const std::string& retryExtraSpaceType) {
    return retryExtraSpaceType == LetHelpConst::LetHelpAd &&
           Ads::TileAdUtil::CanShowRewardAndReady(LetHelpConst::LetHelpAdSource);
}

void AdLetHelp::Show(LetHelpClose onClose) {
    Ads::TileAdUtil::ReportRewardPageShowSuccess(LetHelpConst::LetHelpAdSource);
    // Shared by the popup, which sets HasReward, and the close callback, which reads it
    // afterwards.
    auto param = std::make_shared<Popup::PopupLetHelpParam>();
    auto closed = [param, onClose] {
        if (!onClose) return;
        if (param->HasReward)
            onClose(nullptr, Reward, LetHelpConst::LetHelpAdSource);
        else
            onClose(Error("Ad close no reward"), {}, {});
    };
    Popup::OpenOrClose<Popup::LetHelpPopup>(param, closed);
}

void AdLetHelp::NotShowWhenShould() {
    Ads::TileAdUtil::ReportRewardPageShowFail(LetHelpConst::LetHelpAdSource);
}

// With the default start level, the coin offer is refused at level index 19 and accepted at 20.
bool CoinLetHelp::CanShow(const std::string& retryExtraSpaceType) {
    return retryExtraSpaceType == LetHelpConst::LetHelpCoin &&
           Home::Level::LevelManager::Instance().GetCurrentLevelIndex() >=
               Config::ClientConfig::GameIntValue(StartLevelKey, DefaultStartLevel);
}

void CoinLetHelp::Show(LetHelpClose onClose) {
    auto showing = std::make_shared<CoinShowing>();
    std::tie(showing->price, showing->rewardText) =
        ServerData::Requests::Request::GetCoinProductInfo(ProductId);
    showing->onClose = std::move(onClose);
    // An empty reward text leaves nothing to grant, so the offer ends with an error before any
    // view opens or coins are spent.
    if (showing->rewardText.empty()) {
        showing->Finish(Error("Coin product missing"), {}, {});
        return;
    }
    const std::string btnText =
        Popup::FormatText(Popup::Text(BuyTextId, BuyText), std::to_string(showing->price));
    // Each of the three handlers holds the showing, which keeps it alive for as long as the view
    // can call back.
    Popup::ArtLetHelpHelper::OpenLetHelpCoinPopup(
        btnText, [showing] { OnCoinBuy(showing); },
        [showing] {
            LetHelpPopupHandler::ReportClick(LetHelpConst::LetHelpCoin, LetHelpConst::LetHelpClose);
            showing->Finish(Error("Coin close no success buy"), {}, {});
        },
        [showing](std::function<void()> close) { showing->closeView = std::move(close); });
}

void CoinLetHelp::JumpIAPShop(std::function<void()> closeAction) {
    Shop::IAPManager::Instance().UiSource = LetHelpConst::LetHelpCoinSource;
    Shop::IAPShopParam param;
    param.InitiativeEntryShop = false;
    Shop::IIAPHelper::Instance().ShowIAPShop("life", "coin_no_enough", param, std::move(closeAction));
}

// The order matters: FirstApplicable takes the first match, and TryShowLetHelp relies on the ad
// offer being at the front.
LetHelpPopupHandler::LetHelpPopupHandler() {
    _letHelpShows.push_back(std::make_unique<AdLetHelp>());
    _letHelpShows.push_back(std::make_unique<CoinLetHelp>());
}

bool LetHelpPopupHandler::IsExtraSpaceEnableWhenTryAgain() {
    auto* game = View::CurrentGame::Find();
    if (!game) return false;
    try {
        auto* bag = game->GetViewService<Data::IServices::Dori::IExpansionBagViewService>();
        if (!bag || bag->GetNowExpansionNum() >= 1) return false;
        // A play count of 1 is the first attempt and gets no offer; from 2 on it is a retry.
        if (Home::Level::LevelManager::Instance().GetPlayCount() <= 1) return false;
        if (!Data::Services::Dori::ExpansionBagService::IsSwitchOpen()) return false;
        auto* props = game->GetViewService<Data::IServices::Prop::IPropViewService>();
        if (!props || !props->IsUnlock(AssetEnum::extra_space)) return false;
    } catch (const std::exception&) {
        // No level part is being played, or it has no tray.
        return false;
    }
    // Zero or less means no unlimited time is left; while it runs, there is no need to offer a
    // single slot.
    return ServerData::UserAsset::GetUnlimitedAssetRemainingTime(AssetEnum::unlimited_extra_space) <= 0;
}

// The returned pointer is owned by the handler's list and must not outlive the handler.
ILetHelpShow* LetHelpPopupHandler::FirstApplicable(const std::string& type) {
    for (auto& show : _letHelpShows)
        if (show->CanShow(type)) return show.get();
    return nullptr;
}

// Makes the same tests as TryShowLetHelp but opens and logs nothing. The answer holds only for the
// moment, as ad readiness or configuration may change before the offer is shown.
bool LetHelpPopupHandler::CanShowLetHelp() {
    if (!IsExtraSpaceEnableWhenTryAgain()) return false;
    return FirstApplicable(Config::ClientConfig::GameStringValue(TypeKey, LetHelpConst::LetHelpAd)) !=
           nullptr;
}

void LetHelpPopupHandler::TryShowLetHelp(LetHelpClose onClose) {
    if (!IsExtraSpaceEnableWhenTryAgain()) {
        if (onClose) onClose(Error("ExtraSpace NotEnable"), {}, {});
        return;
    }
    const std::string type = Config::ClientConfig::GameStringValue(TypeKey, LetHelpConst::LetHelpAd);
    // The callback is moved away only inside this branch, so the error path below can still call
    // it.
    if (auto* show = FirstApplicable(type)) {
        Log("retry_popup_show", {{"retry_type", Logic::Object(show->Name())}});
        show->Show(std::move(onClose));
        return;
    }
    // Only a configured ad offer that could not be shown is reported as a miss; front() is the ad
    // offer by the constructor's order.
    if (type == LetHelpConst::LetHelpAd) _letHelpShows.front()->NotShowWhenShould();
    if (onClose) onClose(Error("LetHelp NotEnable"), {}, {});
}

void LetHelpPopupHandler::ReportClick(const std::string& type, const std::string& clickType) {
    Log("retry_popup_click",
        {{"retry_type", Logic::Object(type)}, {"retry_click_type", Logic::Object(clickType)}});
}

void LetHelpPopupHandler::ReportPay(const std::string& type, bool success) {
    Log("retry_popup_pay",
        {{"retry_type", Logic::Object(type)}, {"retry_pay_request", Logic::Object(success ? 1 : 0)}});
}

}  // namespace Corvane::GamePlayer::LetHelp
