#pragma once
// The offer that sells one pack of a booster for coins when the player has none left. It shows
// the booster's name, description, the pack's count and its coin price; the purchase runs the
// player-state action "buy_product_with_coin" and the popup closes with `IsBuySuccess` telling
// whether it went through. A purchase the rules refuse, or a booster without a usable coin
// product, is shown to the player and grants nothing. Never reused.
//
//   PopupManager::Instance().Push<BuyPropPopup>(param, [param] { if (param->IsBuySuccess) ... });
//
// Main thread only.
#include <cstdint>
#include <string>

#include "engine/ref.h"
#include "home/popup/popup_base.h"
#include "play/view/play_popups.h"
#include "state/store/asset_enum.h"

namespace engine::ui {
class Text;
}

namespace Corvane::GamePlayer::Popup {

class BuyPropPopup : public Home::Popup::PopupBaseV2<View::BuyPropPopupParam> {
public:
    using AssetEnum = ServerData::Actions::AssetEnum;

    static constexpr std::int32_t PriceTextId = 104009;
    static constexpr const char* PriceText = "Buy  <sprite index=5> {0}";
    static constexpr std::int32_t UnavailableTextId = 104010;
    static constexpr const char* UnavailableText = "This booster cannot be bought now";

    engine::Ref<engine::ui::Text> propCountText;
    engine::Ref<engine::ui::Text> propNameText;
    engine::Ref<engine::ui::Text> propDescText;
    engine::Ref<engine::ui::Text> propPriceText;

    bool CanBeReusable() override { return false; }

    void ContinueButtonPressed();
    void CloseButtonPressed();

    // The coin product that sells the booster; empty for one that is not sold.
    static std::string GetBuyProductId(AssetEnum type);

    std::int32_t PropCount() const { return _propCount; }
    std::int32_t PropPrice() const { return _propPrice; }

protected:
    void WillAppear() override;

private:
    void Close(bool bought);
    void Refuse(const std::string& text);

    std::string _productId;
    std::string _rewardText;
    std::int32_t _propCount = 0;
    std::int32_t _propPrice = 0;
    bool _closing = false;
};

}  // namespace Corvane::GamePlayer::Popup
