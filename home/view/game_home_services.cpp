/*
 * Forwards the requests made through IHomeServices to the home page, the popup helpers and the
 * level code. Calls that take a callback pass it on to the popup or animation, and where that
 * cannot be shown the coin, buy and purchase calls answer it themselves, so a waiting flow is not
 * left hanging.
 */
#include "home/view/game_home_services.h"

#include <exception>
#include <memory>
#include <utility>

#include "core/log/log_manager.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "home/popups/refill_lives_popup.h"
#include "home/reward/assets_popup_helper.h"
#include "home/view/home_top_bar.h"
#include "home/view/home_view_helper.h"
#include "home/view/home_view_home_show.h"
#include "level/popups/buy_prop_popup.h"
#include "level/popups/popup_wiring.h"
#include "shop/purchase/iap_popups.h"
#include "state/rules/reward_helper.h"

namespace Corvane::Home::View {

void GameHomeServices::GotoNextLevel() {
    HomeViewHelper::GotoNextLevel();
}

void GameHomeServices::PlayHomeCoinAnim(std::int32_t count, std::function<void()> finishCb) {
    HomeView_HomeShow* home = HomeView_HomeShow::Current();
    // A missing page and a missing top bar both end as null here, so one test covers the two.
    IHomeTopBar* top = home ? home->TopBar() : nullptr;
    if (!top) {
        if (finishCb) finishCb();
        return;
    }
    top->DoCoinOldClaimedAnimation(count, std::move(finishCb));
}

void GameHomeServices::ShowTips(const std::string& text, float seconds) {
    standIn_.ShowTips(text, seconds);
}

void GameHomeServices::ShowRefillLivesPopup(PopupTitleType titleType, std::int32_t fromScene,
                                            std::function<void()> callback) {
    Popup::RefillLivesPopupUtil::ShowRefillLivesPopup(titleType, fromScene, std::move(callback));
}

void GameHomeServices::PushBuyPropPopup(std::int32_t showType, std::function<void(bool)> onClose) {
    // Shared by the popup and the close handler, so the handler reads IsBuySuccess as it stands at
    // closing time, not as it was when the popup was pushed. showType is cast unchecked and must
    // be a valid AssetEnum value.
    auto param = std::make_shared<GamePlayer::View::BuyPropPopupParam>();
    param->ShowType = static_cast<ServerData::Actions::AssetEnum>(showType);
    // A popup that cannot open is logged and answers its close at once, so the caller goes on.
    GamePlayer::Popup::OpenOrClose<GamePlayer::Popup::BuyPropPopup>(param, [param, onClose] {
        if (onClose) onClose(param->IsBuySuccess);
    });
}

void GameHomeServices::PushPurchaseSuccessPopup(const std::string& rewardStr, std::function<void()> onClose) {
    // Whichever way it closes, or when it cannot open, the caller goes on once.
    auto once = std::make_shared<std::function<void()>>(std::move(onClose));
    auto close = [once] {
        // The callback is taken out before it runs, so a second close, even one made from inside
        // the callback, finds nothing to call.
        if (auto action = std::exchange(*once, nullptr)) action();
    };
    auto param = std::make_shared<Shop::Popups::IAPResultPopupSuccessInfoParam>();
    param->Reward = ServerData::Helper::RewardHelper::ParseReward(rewardStr);
    try {
        Popup::PopupManager::Instance().Push<Shop::Popups::IAPResultPopupSuccessInfo>(param, close);
    } catch (...) {
        // Logged and then closed, so the purchase flow continues without its popup. If Push had
        // already closed before throwing, the second close does nothing.
        Basic::Log::LogManager::LogFatal("PushPurchaseSuccessPopup", std::current_exception(), "Home", "P1");
        close();
    }
}

void GameHomeServices::PushAssetsPopup(const AssetPopupData& data, std::function<void()> finishCb,
                                       std::function<void()> loadFinished) {
    Popup::AssetsPopupHelper::Push(data, std::move(finishCb), std::move(loadFinished));
}

void InstallHomeServices() {
    // Code that asks IHomeServices for its instance gets this object from here on, so install it
    // before the first such request.
    IHomeServices::SetInstance(std::make_shared<GameHomeServices>());
}

}  // namespace Corvane::Home::View
