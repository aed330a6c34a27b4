#pragma once
// The home services the game installs at start-up: the next level through HomeViewHelper, the
// coin fly-in of the home page's top bar, toasts, the buy-booster popup, the reward popups
// (AssetsPopupHelper), the out-of-lives popups (RefillLivesPopupUtil) and the purchase road's
// success popup, whose close (either button) goes on.
// Main thread only.
#include "home/popup_stack/home_services.h"

namespace Corvane::Home::View {

class GameHomeServices final : public IHomeServices {
public:
    void GotoNextLevel() override;
    // Without a home page and its top bar the fly-in ends at once.
    void PlayHomeCoinAnim(std::int32_t count, std::function<void()> finishCb) override;
    void ShowTips(const std::string& text, float seconds) override;
    void ShowRefillLivesPopup(PopupTitleType titleType, std::int32_t fromScene,
                              std::function<void()> callback) override;
    void PushBuyPropPopup(std::int32_t showType, std::function<void(bool isBuySuccess)> onClose) override;
    void PushPurchaseSuccessPopup(const std::string& rewardStr, std::function<void()> onClose) override;
    void PushAssetsPopup(const AssetPopupData& data, std::function<void()> finishCb,
                         std::function<void()> loadFinished) override;

private:
    HomeServicesStandIn standIn_;
};

// Installs GameHomeServices as IHomeServices (the common-manager launch module's step).
void InstallHomeServices();

}  // namespace Corvane::Home::View
