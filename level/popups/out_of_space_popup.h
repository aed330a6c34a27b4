#pragma once
// The offer at a full tray: a continue that frees the tray (a bag-spring revive) for coins, free
// while the player's free recovery applies, for a rewarded ad while ad revives are left, or
// bought through the offer banner; or closing, which gives the level up (through the
// protagonist's failed popup when that variant is in use). Short coins open the shop when it is
// switched on, else a toast says so. A continue is paid through the opener's PayRevive before the
// popup closes; a payment that fails is told and the offer stays open. The play view revives or
// fails the level when it closes. Never reused.
//
//   PopupManager::Instance().Push<OutOfSpacePopup>(param, [param] { if (param->IsClickedContinue) ... });
//
// Main thread only.
#include <cstdint>

#include "engine/ref.h"
#include "home/popup_stack/popup/hide_ad_banner_in_popup.h"
#include "home/popup_stack/popup/popup_base.h"
#include "level/popups/out_of_space_elements.h"
#include "play/view/out_of_space_helper.h"
#include "play/view/play_popups.h"
#include "shop/retention/art_remain_outlet_view.h"
#include "state/store/asset_enum.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}
namespace Corvane::Shop {
class IAPBannerView;
}

namespace Corvane::GamePlayer::Popup::OutOfSpace {

class OutOfSpacePopup : public Home::Popup::PopupBaseV2<View::PopupOutOfSpaceParam>,
                        public Home::Popup::IHideAdBannerInPopup {
public:
    using AssetEnum = ServerData::Actions::AssetEnum;

    static constexpr const char* RewardAdChance = "reward_buy_ad_bag_spring";
    static constexpr const char* BannerStartPage = "no_more_space";
    static constexpr const char* BannerChance = "no_more_space";
    static constexpr float CoinGuardSeconds = 0.1f;
    static constexpr float AdGuardSeconds = 0.5f;
    static constexpr std::int32_t ReviveNotPaidTextId = 104011;
    static constexpr const char* ReviveNotPaidText = "The continue could not be paid. Please try again.";

    // The layout with the ad offer and the one without (either may be absent).
    engine::Ref<engine::GameObject> layoutWithAd;
    engine::Ref<engine::GameObject> layoutNoAd;
    // The ad revive, and the coin revive in each layout.
    engine::Ref<OutOfSpaceElementView> outOfSpaceViewWithAd;
    engine::Ref<OutOfSpaceElementView> outOfSpaceViewNoAd;
    engine::Ref<OutOfSpaceElementView> outOfSpaceView;
    engine::Ref<engine::GameObject> bannerParent;
    // The extra button row: the row stays hidden; of its faces, one shows without the ad offer,
    // two with it.
    engine::Ref<engine::GameObject> buttonExtraParent;
    engine::Ref<engine::GameObject> buttonExtraOne;
    engine::Ref<engine::GameObject> buttonExtraTwo;
    // The retention outlet: a close press passes through it, and it closes the popup when no
    // retention step is left. Without one the press closes at once.
    engine::Ref<ArtRemain::ArtRemainOutletView> remainOutlet;

    bool CanBeReusable() override { return false; }

    // The coin revive's continue: true when the player can pay, false when the coins are short.
    void CoinContinue(bool canPay);
    // The ad revive's watch button.
    void AdContinue(bool watch);
    void CloseButtonPressed();
    // The offer banner's purchase: the bought revive continues.
    void SendBonusThenClosePopup();

    engine::Vector3 GetContentScale() override;
    // The banner ad stays hidden while the offer banner shows, and comes back for a continue.
    bool ShouldHideAdBanner() override { return _iapBannerView != nullptr; }
    bool ShouldRecoverAdBanner() override { return Param() && Param()->IsClickedContinue; }
    bool CanShowRewardAd() const { return _canShowRewardAd; }
    Shop::IAPBannerView* Banner() const { return _iapBannerView; }

    // The coin revive of the next step: 507, then 511 to 514, which stays.
    static AssetEnum GetBagSpring(std::int32_t reviveNumber);
    AssetEnum OfferedAsset() const { return _assetEnum; }

protected:
    void OnInit() override;
    void DidAppear() override;
    void OnFinish() override;

private:
    void ShowBanner();
    // The close once the outlet lets it through: the player gives the level up.
    void GiveUp();
    // The revive's payment through the opener; a refused one is told and keeps the offer open.
    bool Pay(AssetEnum asset);
    void GuardFor(float seconds);
    void Close();

    AssetEnum _assetEnum = AssetEnum::bag_spring;
    bool _isClickedBuy = false;
    bool _canShowRewardAd = false;
    bool _closing = false;
    Shop::IAPBannerView* _iapBannerView = nullptr;
    engine::Ref<engine::GameObject> _iapBannerObject;
};

}  // namespace Corvane::GamePlayer::Popup::OutOfSpace
