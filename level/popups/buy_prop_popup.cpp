#include "level/popups/buy_prop_popup.h"

#include <array>
#include <utility>

#include "core/logic/object.h"
#include "engine/log.h"
#include "engine/ui/text.h"
#include "level/popups/popup_texts.h"
#include "state/rules/game_actions.h"
#include "state/rules/request.h"
#include "state/rules/reward_helper.h"
#include "state/store/asset_helper.h"
#include "state/store/asset_service.h"
#include "state/store/user_asset.h"

namespace Corvane::GamePlayer::Popup {

namespace {

using ServerData::Actions::AssetEnum;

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

}  // namespace

std::string BuyPropPopup::GetBuyProductId(AssetEnum type) {
    if (auto triple = ServerData::AssetService::TryGetBuyProductId(type)) return *triple;
    for (const auto& [asset, id] : kProductIds)
        if (asset == type) return id;
    return {};
}

void BuyPropPopup::WillAppear() {
    PopupBaseV2::WillAppear();
    const AssetEnum type = Param() ? Param()->ShowType : AssetEnum::none;
    _productId = GetBuyProductId(type);
    if (!_productId.empty())
        std::tie(_propPrice, _rewardText) = ServerData::Requests::Request::GetCoinProductInfo(_productId);
    // An empty reward text sells nothing: it must not read as the parser's fallback coins.
    if (!_rewardText.empty()) {
        const auto reward = ServerData::Helper::RewardHelper::ParseReward(_rewardText);
        for (const auto& item : reward.Content)
            if (item.AssetId == type) _propCount = item.Value;
    }
    SetText(propCountText, std::to_string(_propCount));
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
    // The shop does not open in a level yet, so short coins are told and the offer closes.
    if (ServerData::UserAsset::GetAssetCount(AssetEnum::coin) < _propPrice) {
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
    Close(true);
}

void BuyPropPopup::CloseButtonPressed() {
    if (!_closing) Close(false);
}

void BuyPropPopup::Refuse(const std::string& text) {
    Toast(text);
    Close(false);
}

void BuyPropPopup::Close(bool bought) {
    _closing = true;
    if (Param()) Param()->IsBuySuccess = bought;
    Popup();
}

}  // namespace Corvane::GamePlayer::Popup
