/*
 * Runs the coin offer for one booster from lookup to close. WillAppear resolves the product, price
 * and pack that ContinueButtonPressed later checks and buys, so it must come first. The outcome
 * travels back through `IsBuySuccess` in the shared parameter, written before the popup is popped.
 * Two flags guard the end: `_closing` stops further input, while `_popped` makes the pop itself
 * happen once. An optional banner lives from OnInit to OnFinish and has its own way to a bought
 * close.
 */
#include "level/popups/buy_prop_popup.h"

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "core/logic/object.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/ui/text.h"
#include "home/popup_stack/home_services.h"
#include "level/popups/popup_texts.h"
#include "play/bars/prop_view.h"
#include "shop/iap_banner.h"
#include "shop/iap_helper.h"
#include "shop/iap_manager.h"
#include "state/config/client_config.h"
#include "state/rules/game_actions.h"
#include "state/rules/request.h"
#include "state/rules/reward_helper.h"
#include "state/store/asset_helper.h"
#include "state/store/asset_service.h"
#include "state/store/user_asset.h"
#include "ui_kit/layout/layout_control.h"

namespace Corvane::GamePlayer::Popup {

namespace {

using ServerData::Actions::AssetEnum;

// The size has to follow the rows. Too small does not compile; too large leaves extra rows with a
// null id, which GetBuyProductId could turn into a string.
constexpr std::array<std::pair<AssetEnum, const char*>, 13> kProductIds = {{
    {AssetEnum::undo, "coreplay_buy_undo"},
    {AssetEnum::magneto, "coreplay_buy_magneto"},
    {AssetEnum::spring, "coreplay_buy_spring"},
    {AssetEnum::propeller, "coreplay_buy_propeller"},
    {AssetEnum::extra_space, "coreplay_buy_ingame_extraspace"},
    {AssetEnum::shuffle, "coreplay_buy_shuffle"},
    {AssetEnum::new_undo, "coreplay_buy_new_undo"},
    {AssetEnum::new_crane, "coreplay_buy_new_crane"},
    {AssetEnum::new_magnet, "coreplay_buy_new_magnet"},
    {AssetEnum::new_shuffle, "coreplay_buy_new_shuffle"},
    {AssetEnum::extra_space_booster, "coreplay_buy_extraspace"},
    {AssetEnum::magic_hat, "booster_buy_magic_hat"},
    {AssetEnum::super_magneto, "booster_buy_super_magneto"},
}};

void SetText(const engine::Ref<engine::ui::Text>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

bool ShopSwitchOn() {
    return Config::ClientConfig::GameBoolValue("iap_shop_switch", false);
}

}  // namespace

// The asset service's answer wins over the table above, which serves only when the service has
// none. An empty result makes the popup show zero count and price and refuse the purchase.
std::string BuyPropPopup::GetBuyProductId(AssetEnum type) {
    if (auto triple = ServerData::AssetService::TryGetBuyProductId(type)) return *triple;
    for (const auto& [asset, id] : kProductIds)
        if (asset == type) return id;
    return {};
}

void BuyPropPopup::OnInit() {
    PopupBaseV2::OnInit();
    ShowBanner();
}

// Each early return leaves `_iapBannerView` null, and that null is what the content scale, the ad
// banner answers and DidAppear go by. The fields are set only once the view has been filled.
void BuyPropPopup::ShowBanner() {
    if (!bannerParent || !Param()) return;
    const Shop::IAPBannerViewData viewData(ServerData::Actions::ToInt(Param()->ShowType));
    const Shop::IAPBannerMetas metas =
        Shop::IAPBannerManager::Instance().GetBannerMetasByChance(BannerChance, viewData);
    if (metas.empty()) return;
    Shop::IAPBannerView* view = Shop::IAPBannerView::LoadIAPBannerView(bannerParent.Get());
    if (!view) return;
    view->Init(Infrastructure::Layout::LayoutControl::IsShortScreen());
    // The banner can report a purchase after the popup has gone; the callback tests this reference
    // instead of using a bare `this`.
    engine::Ref<BuyPropPopup> self = this;
    view->UpdateUi(
        "", BannerChance, metas, viewData,
        [self] {
            if (self) self->SendBonusThenClosePopup();
        },
        bannerParent.Get());
    _iapBannerView = view;
    _iapBannerObject = view->GetGameObject();
}

// Shrinks the content only when both hold, a loaded banner and a short screen, to leave the banner
// room.
engine::Vector3 BuyPropPopup::GetContentScale() {
    if (_iapBannerView && Infrastructure::Layout::LayoutControl::IsShortScreen()) return {0.89f, 0.89f, 1};
    return {1, 1, 1};
}

void BuyPropPopup::DidAppear() {
    PopupBaseV2::DidAppear();
    if (_iapBannerView && _iapBannerObject) _iapBannerView->Display();
}

// The view is closed while its object still exists, and only then is the object destroyed. The
// object reference is tested beside the view because a raw pointer cannot tell that its target is
// gone. Clearing both keeps later calls off the dead view.
void BuyPropPopup::OnFinish() {
    if (_iapBannerView && _iapBannerObject) _iapBannerView->Close();
    if (_iapBannerObject) engine::Object::Destroy(_iapBannerObject.Get());
    _iapBannerView = nullptr;
    _iapBannerObject = nullptr;
    PopupBaseV2::OnFinish();
}

void BuyPropPopup::WillAppear() {
    PopupBaseV2::WillAppear();
    const AssetEnum type = Param() ? Param()->ShowType : AssetEnum::none;
    _productId = GetBuyProductId(type);
    if (!_productId.empty())
        std::tie(_propPrice, _rewardText) = ServerData::Requests::Request::GetCoinProductInfo(_productId);
    // An empty reward text sells nothing: it must not read as the parser's fallback coins.
    if (!_rewardText.empty()) {
        // The pack may hold several assets, and only the offered one is counted: 3 of this booster
        // plus 100 coins shows 3. Should the booster appear twice, the later entry stands.
        const auto reward = ServerData::Helper::RewardHelper::ParseReward(_rewardText);
        for (const auto& item : reward.Content)
            if (item.AssetId == type) _propCount = item.Value;
    }
    if (iconView) iconView->UpdateIconSpite(type);
    SetText(propCountText, std::to_string(_propCount));
    // The price fills the placeholder of the text: with the fallback text and a price of 90 the
    // label ends in 90.
    SetText(propPriceText, FormatText(Text(PriceTextId, PriceText), std::to_string(_propPrice)));
    const auto language = ServerData::Helper::AssetHelper::GetAssetLanguageInfo(type);
    SetText(propNameText, Text(language.NameLanguageId, "name"));
    SetText(propDescText, FormatText(Text(language.DesLanguageId, "desc"),
                                     std::to_string(ServerData::Helper::AssetHelper::GetTargetCount(type))));
}

void BuyPropPopup::ContinueButtonPressed() {
    if (_closing) return;
    if (_productId.empty() || _rewardText.empty()) {
        engine::Debug::LogError("BuyPropPopup: no coin product sells asset " +
                                std::to_string(Param() ? ServerData::Actions::ToInt(Param()->ShowType) : 0));
        Refuse(Text(UnavailableTextId, UnavailableText));
        return;
    }
    // Checked ahead of the action so that short coins lead to the shop or their own message rather
    // than the general refusal. A balance equal to the price is enough: at a price of 90, 90 coins
    // go on and 89 do not.
    if (ServerData::UserAsset::GetAssetCount(AssetEnum::coin) < _propPrice) {
        if (ShopSwitchOn())
            JumpToPlayIAPShop();
        else
            Refuse(Text(CoinsShortTextId, CoinsShortText));
        return;
    }
    if (!ServerData::Actions::ActionCollection::TryDoAction(
            "buy_product_with_coin",
            Logic::List{Logic::Object(_productId),
                        Logic::Object(Param() ? Param()->Source : std::string("prop"))})) {
        Refuse(Text(UnavailableTextId, UnavailableText));
        return;
    }
    PresentRewardThenClose();
}

// Call only after the purchase action has succeeded, since both paths report the offer as bought.
void BuyPropPopup::PresentRewardThenClose() {
    if (!Config::ClientConfig::GameBoolValue(RewardEffectSwitch, false)) {
        Close(true);
        return;
    }
    // Bought: no second purchase while the pack is presented.
    _closing = true;
    // The coins are already spent, so the result is recorded now and does not wait for the reward
    // popup's callback.
    if (Param()) Param()->IsBuySuccess = true;
    Home::AssetPopupData data;
    data.Reward = ServerData::Helper::RewardHelper::ParseReward(_rewardText);
    data.Delay = RewardDelay;
    data.TitleId = RewardTitleTextId;
    if (Param() && Param()->ArtAnchorType != ArtConst::ArtAnchorType::None)
        data.PropCollectPoint = Param()->ArtAnchorType;
    engine::Ref<BuyPropPopup> self = this;
    Home::IHomeServices::Instance().PushAssetsPopup(
        data,
        [self] {
            if (self) self->Close(true);
        },
        nullptr);
}

// Leaves `_closing` unset, so the offer can be pressed again once the player returns from the
// shop.
void BuyPropPopup::JumpToPlayIAPShop() {
    if (_closing) return;
    Shop::IAPManager::Instance().UiSource = _productId;
    // A shop that closes before the call returns never showed: the player is told instead.
    struct ShopCall {
        bool returned = false;
        bool closedAtOnce = false;
    };
    // Shared with the callback because the shop may close long after this function has returned,
    // when a local variable would be gone.
    auto call = std::make_shared<ShopCall>();
    Shop::IIAPHelper::Instance().ShowIAPShop(ShopStartPage, ShopStartSource, Shop::IAPShopParam{false},
                                             [call] {
                                                 // Tells the two cases apart: run inside the call,
                                                 // `returned` is still false and the toast follows;
                                                 // run later, it changes nothing.
                                                 if (!call->returned) call->closedAtOnce = true;
                                             });
    call->returned = true;
    if (call->closedAtOnce) Toast(Text(CoinsShortTextId, CoinsShortText));
}

void BuyPropPopup::SendBonusThenClosePopup() {
    if (_closing || !Param()) return;
    const std::int32_t asset = ServerData::Actions::ToInt(Param()->ShowType);
    // The reward text is the asset number, an underscore and the count: asset 7 with a count of 3
    // gives "7_3".
    const std::string reward =
        std::to_string(asset) + "_" +
        std::to_string(Shop::IAPBannerManager::Instance().ChanceRewardAssetCount(asset));
    ServerData::Actions::ActionCollection::TryDoAction(
        "gain_reward_and_report",
        Logic::List{Logic::Object(reward), Logic::Object(std::string(BannerChance))});
    Close(true);
}

// While the reward is being presented this must do nothing, or Close(false) would overwrite the
// recorded success.
void BuyPropPopup::CloseButtonPressed() {
    if (!_closing) Close(false);
}

void BuyPropPopup::Refuse(const std::string& text) {
    Toast(text);
    Close(false);
}

// Tests `_popped` and not `_closing`, because PresentRewardThenClose sets `_closing` early and
// still needs this call to go through. The result is written before Popup so that whoever reacts
// to the close reads the final value.
void BuyPropPopup::Close(bool bought) {
    if (_popped) return;
    _popped = true;
    _closing = true;
    if (Param()) Param()->IsBuySuccess = bought;
    Popup();
}

}  // namespace Corvane::GamePlayer::Popup
