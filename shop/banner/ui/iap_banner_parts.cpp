/*
 * Fills the parts of a banner cell from plain values: a tag text, an asset type with its count, or
 * a product's reward. The bonus part picks one of its three children by asset type, hides the
 * others and passes the values on to the one shown, while the product part sends coins to a text
 * and the remaining items to a fixed row of views. Text and object references may be empty, in
 * which case that piece is skipped. Booster icons arrive later through a routine; the rest is
 * written before the call returns.
 */
#include "shop/banner/ui/iap_banner_parts.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "core/log/log_manager.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "home/currency/art_currency_view.h"
#include "home/currency/currency_info.h"
#include "launch/loading/load_asset_path.h"
#include "launch/loading/load_assets_manager.h"
#include "level/popups/out_of_space_elements.h"
#include "shop/iap_manager.h"
#include "state/rules/request.h"
#include "state/rules/reward_helper.h"
#include "state/store/asset_enum.h"
#include "state/store/asset_helper.h"
#include "ui_binding/assets/art_addressable_res_path.h"

namespace Corvane::IAP::IAPBanner::SubComponents {

namespace {

using ServerData::Actions::AssetEnum;

void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void RedCircleTag::UpdateUi(const std::string& tagText) {
    std::string text;
    // Spaces go first so that neither half needs trimming: " 25 % off " becomes "25%off", which
    // splits into "25" and "off". Spaces inside the second half are lost as well.
    std::copy_if(tagText.begin(), tagText.end(), std::back_inserter(text), [](char c) { return c != ' '; });
    const std::size_t percent = text.find('%');
    SetText(numText, text.substr(0, percent));
    // The npos case needs its own branch, because npos + 1 wraps to 0 and substr(0) would repeat
    // the whole text here. With "30%" the call is substr(3) on three characters, which is valid
    // and gives an empty string.
    SetText(offText, percent == std::string::npos ? std::string() : text.substr(percent + 1));
}

// Shows the player's maximum number of lives; the count handed to SetBonus is not used for lives.
void IAPBannerBonusLife::UpdateLife() {
    SetText(lifeNumText, std::to_string(ServerData::Requests::Request::GetMaxLife()));
}

std::string IAPBannerBonusProp::GetShopSprite(std::int32_t type) {
    return Assets::LoadAssetPath::GetAssetShopSpriteName(static_cast<AssetEnum>(type));
}

void IAPBannerBonusProp::UpdateDetails(std::int32_t type, std::int32_t num) {
    const bool extraSpace = IsExtraSpace(type);
    SetActive(extraSpaceIcon.Get(), extraSpace);
    if (commonIcon) commonIcon->GetGameObject()->SetActive(!extraSpace);
    if (!extraSpace && commonIcon) {
        // The sprite may arrive after the cell is gone, so the callback owns a Ref to the icon and
        // tests it before use.
        engine::Ref<engine::ui::Image> icon = commonIcon;
        StartRoutine(Assets::LoadAssetsManager::Instance().GetSpriteByAtlasNameAndName(
            ArtAddressableImage::ArtAddressableResPath::Asset_AddressableResources_SpriteAtlas_Common,
            GetShopSprite(type),
            [icon](std::exception_ptr error, std::shared_ptr<engine::ui::Sprite> sprite) {
                // A failed load is only logged, and the icon keeps the sprite it had.
                if (error)
                    Basic::Log::LogManager::LogFatal("IAPBanner booster icon did not load", error,
                                                     "IAPBanner", "P2");
                if (icon && sprite) icon->SetSprite(std::move(sprite));
            }));
    }
    // A count of 3 reads "x3"; zero or less clears the text, which is also how SetBonus hides the
    // number.
    SetText(propNumText, num < 1 ? std::string() : "x" + std::to_string(num));
}

// Exactly one of slot, life and neither holds, so at most one child ends up active. Any type that
// is not the slot or lives counts as a booster. The slot's number comes from GetTargetCount and
// not from num.
void IAPBannerBonus::SetBonus(std::int32_t type, std::int32_t num) {
    const bool slot = type == ServerData::Actions::ToInt(AssetEnum::bag_spring_iap);
    const bool life = type == ServerData::Actions::ToInt(AssetEnum::life);
    if (bonusBagSpring) bonusBagSpring->GetGameObject()->SetActive(slot);
    if (bonusLife) bonusLife->GetGameObject()->SetActive(life);
    if (bonusProp) bonusProp->GetGameObject()->SetActive(!slot && !life);
    if (slot && bonusBagSpring)
        bonusBagSpring->Init(ServerData::Helper::AssetHelper::GetTargetCount(AssetEnum::bag_spring_iap));
    else if (life && bonusLife)
        bonusLife->UpdateLife();
    else if (bonusProp)
        // These two boosters are timed; a count would mislead.
        bonusProp->UpdateDetails(type, type == 1507 || type == 1508 ? 0 : num);
}

void IAPBannerProductAssets::SetProductAssets(const Corvane::Shop::PurchaseProduct& product) {
    const auto& reward = product.GetReward();
    SetText(coinNumText,
            reward ? std::to_string(ServerData::Helper::RewardHelper::GetAssetNum(*reward, AssetEnum::coin))
                   : "0");
    std::vector<ServerData::Model::Asset2> items;
    if (reward)
        for (const auto& item : reward->Content)
            if (item.AssetId != AssetEnum::coin) items.push_back(item);
    // Surplus items are logged and dropped: with two views and three items, the first two are
    // shown.
    if (items.size() > itemViews.size())
        Basic::Log::LogManager::LogFatal("asset count more then view count ", nullptr, "CommonReward", "P3");
    for (std::size_t i = 0; i < itemViews.size(); ++i) {
        auto* view = itemViews[i].Get();
        if (!view) continue;
        view->GetGameObject()->SetActive(i < items.size());
        // The view past the last item has just been hidden; leaving here keeps items[i] within
        // range.
        if (i >= items.size()) continue;
        view->SetCurrencyType(ServerData::Actions::ToInt(items[i].AssetId));
        view->SetInfo(std::make_shared<ArtCurrency::Def::CurrencyInfo>(
            ArtCurrency::Def::CurrencyInfo{static_cast<std::int32_t>(items[i].Value)}));
    }
}

}  // namespace Corvane::IAP::IAPBanner::SubComponents
