#pragma once
// The offer that sells one pack of a booster for coins when the player has none left. It shows
// the booster's art, name, description, the pack's count and its coin price; the purchase runs the
// player-state action "buy_product_with_coin", presents the pack through the reward popup while
// "purchase_effect_coinprop_switch" is on, and the popup closes with `IsBuySuccess` telling
// whether it went through. Short coins open the shop while it is switched on (the offer stays;
// a shop that cannot open is told as short coins), else a toast says so and the offer closes.
// An offer banner under `bannerParent` can sell the booster for money; while it shows, the
// banner ad is hidden. A purchase the rules refuse, or a booster without a usable coin product,
// is shown to the player and grants nothing. Never reused.
//
//   PopupManager::Instance().Push<BuyPropPopup>(param, [param] { if (param->IsBuySuccess) ... });
//
// Main thread only.
#include <cstdint>
#include <string>

#include "engine/ref.h"
#include "home/popup_stack/popup/hide_ad_banner_in_popup.h"
#include "home/popup_stack/popup/popup_base.h"
#include "play/view/play_popups.h"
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
namespace Corvane::GamePlayer::View::CorePlay::Bottom::Prop {
class PropIconView;
}

namespace Corvane::GamePlayer::Popup {

class BuyPropPopup : public Home::Popup::PopupBaseV2<View::BuyPropPopupParam>,
                     public Home::Popup::IHideAdBannerInPopup {
public:
    using AssetEnum = ServerData::Actions::AssetEnum;

    static constexpr std::int32_t PriceTextId = 104009;
    static constexpr const char* PriceText = "Buy  <sprite index=5> {0}";
    static constexpr std::int32_t UnavailableTextId = 104010;
    static constexpr const char* UnavailableText = "This booster cannot be bought now";
    static constexpr std::int32_t RewardTitleTextId = 152110;
    static constexpr float RewardDelay = 0.1f;
    static constexpr const char* RewardEffectSwitch = "purchase_effect_coinprop_switch";
    static constexpr const char* ShopStartPage = "coreplay";
    static constexpr const char* ShopStartSource = "coin_no_enough";
    static constexpr const char* BannerChance = "coin_buy_prop";

    // The booster's art, as its button in the booster bar shows it.
    engine::Ref<View::CorePlay::Bottom::Prop::PropIconView> iconView;
    engine::Ref<engine::ui::Text> propCountText;
    engine::Ref<engine::ui::Text> propNameText;
    engine::Ref<engine::ui::Text> propDescText;
    engine::Ref<engine::ui::Text> propPriceText;
    engine::Ref<engine::GameObject> bannerParent;

    bool CanBeReusable() override { return false; }

    void ContinueButtonPressed();
    void CloseButtonPressed();
    // The shop, with this booster's product as the purchase reports' source.
    void JumpToPlayIAPShop();
    // The offer banner's purchase: the booster is granted and the offer closes bought.
    void SendBonusThenClosePopup();

    engine::Vector3 GetContentScale() override;
    bool ShouldHideAdBanner() override { return _iapBannerView != nullptr; }
    bool ShouldRecoverAdBanner() override { return _iapBannerView != nullptr; }
    Shop::IAPBannerView* Banner() const { return _iapBannerView; }

    // The coin product that sells the booster; empty for one that is not sold.
    static std::string GetBuyProductId(AssetEnum type);

    std::int32_t PropCount() const { return _propCount; }
    std::int32_t PropPrice() const { return _propPrice; }

protected:
    void OnInit() override;
    void WillAppear() override;
    void DidAppear() override;
    void OnFinish() override;

private:
    void ShowBanner();
    // The bought pack shown, then the close; at once without the presentation.
    void PresentRewardThenClose();
    void Close(bool bought);
    void Refuse(const std::string& text);

    std::string _productId;
    std::string _rewardText;
    std::int32_t _propCount = 0;
    std::int32_t _propPrice = 0;
    bool _closing = false;
    bool _popped = false;
    Shop::IAPBannerView* _iapBannerView = nullptr;
    engine::Ref<engine::GameObject> _iapBannerObject;
};

}  // namespace Corvane::GamePlayer::Popup
