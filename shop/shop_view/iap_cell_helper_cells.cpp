// The cell operations of IAPCellHelper: the tap-to-buy road, the purchase effect after it and the
// records the art cells bind.
#include <exception>
#include <memory>
#include <utility>

#include "core/log/log_manager.h"
#include "home/currency/art_currency_view.h"
#include "home/popup_stack/home_services.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "home/popup_stack/tab_bar_config.h"
#include "launch/language/language_manager.h"
#include "shop/banner/iap_banner_meta.h"
#include "shop/iap_manager.h"
#include "shop/iap_shop.h"
#include "shop/purchase/iap_cell_helper.h"
#include "shop/purchase/iap_popups.h"
#include "shop/shop_view/art/iap_records.h"
#include "shop/shop_view/iap_cell_meta.h"
#include "shop/shop_view/team_iap_shop_page.h"
#include "state/rules/request.h"
#include "state/store/asset_enum.h"
#include "state/store/asset_helper.h"

namespace Corvane::IAP::Shop::Cell {

namespace {

using Home::Popup::PopupManager;
using ServerData::Actions::AssetEnum;

// Opens popup T and turns an exception into a log entry. CellClick runs its callback right after
// this, so an exception let through would leave that callback uncalled.
template <class T>
void PushLogged(Home::Popup::PopupParam param = {}) {
    try {
        PopupManager::Instance().Push<T>(std::move(param));
    } catch (...) {
        Basic::Log::LogManager::LogFatal("shop popup could not open", std::current_exception(),
                                         std::string("IAP"), "P1");
    }
}

// Used from popup callbacks, so a failure to close is logged here rather than thrown into them.
void PopShop() {
    try {
        PopupManager::Instance().Pop<Corvane::Shop::IAPShop>();
    } catch (...) {
        Basic::Log::LogManager::LogFatal("shop popup could not close", std::current_exception(),
                                         std::string("IAP"), "P1");
    }
}

std::string Text(std::int32_t id, const char* fallback) {
    return Basic::Language::LanguageManager::Instance().GetTextWithId(id, fallback);
}

}  // namespace

// Buys the cell's product, then pushes the success popup, whose two ways out both lead to
// PurchaseEffectShop. The callback may be empty. It runs once the unavailable or the success popup
// has been pushed, without waiting for it to close, and is also handed to BuyProduct as the last
// argument.
void IAPCellHelper::CellClick(const IAPCellMeta& meta, std::function<void()> callback) {
    if (!meta.Product || !meta.Product->CanBuy()) {
        PushLogged<Corvane::Shop::Popups::IAPResultPopupUnavailableInfo>();
        if (callback) callback();
        return;
    }
    // A heap copy, because the lambdas can run after this call has returned, when the caller's
    // meta may be gone. The purchase callback and both popup callbacks share it. Its Product is
    // not null, since the check above has already returned in that case.
    auto shared = std::make_shared<const IAPCellMeta>(meta);
    Corvane::Shop::IAPHelper::BuyProduct(
        meta.ProductId,
        [shared, callback](const Corvane::Shop::IAPPurchase&) {
            auto param = std::make_shared<Corvane::Shop::Popups::IAPResultPopupSuccessInfoParam>();
            param->Reward = shared->Product->GetReward();
            param->BuySuccessContinue = [shared] { PurchaseEffectShop(*shared); };
            param->BuySuccessClose = [shared] { PurchaseEffectShop(*shared); };
            PushLogged<Corvane::Shop::Popups::IAPResultPopupSuccessInfo>(param);
            if (callback) callback();
        },
        callback);
}

// Three outcomes: with the asset effect switched off the shop just closes; with no reward items
// nothing happens and the shop stays open; otherwise the assets popup shows the reward, and its
// last callback closes the shop.
void IAPCellHelper::PurchaseEffectShop(const IAPCellMeta& meta) {
    if (!IapBuySuccessShowAssetEffectRewardPopup()) {
        PopShop();
        return;
    }
    const auto& reward = meta.Product ? meta.Product->GetReward() : std::nullopt;
    if (!reward || reward->Content.empty()) return;
    Home::AssetPopupData data;
    data.Reward = *reward;
    data.Delay = 0.5f;
    data.TitleId = 152110;
    data.TipId = 152113;
    // With the tab bar, props and lives collect at the home tab and coins at the shop's top coin
    // view; without it the collect points keep AssetPopupData's defaults.
    if (Home::TabBarConfig::IsTabBar()) {
        data.PropCollectPoint = ArtConst::ArtAnchorType::HomeTabView;
        data.LifeCollectPoint = ArtConst::ArtAnchorType::HomeTabView;
        data.CoinCollectPoint = ArtConst::ArtAnchorType::IapShopTopCoinView;
    }
    // At its end the shop tab's counters show the balance, wherever the coins flew.
    Home::IHomeServices::Instance().PushAssetsPopup(
        data, [] { TeamIAPShopPage::ShowBalanceOnEveryPage(); }, [] { PopShop(); });
}

// Missing raw meta counts as type 0, which like any unlisted type gives an empty string.
// GetArtTagText switches on the same values, so a new tag type needs a case in both.
std::string IAPCellHelper::GetArtTagType(const IAPCellMeta& meta) {
    switch (meta.ShopRawMeta ? meta.ShopRawMeta->TagType : 0) {
        case 1:
        case 3:
        case 4:
            return ArtIAPCell::Def::IAPTagData::ShowTypeRed;
        case 2:
            return ArtIAPCell::Def::IAPTagData::ShowTypePurple;
        default:
            return {};
    }
}

std::string IAPCellHelper::GetArtTagText(const IAPCellMeta& meta) {
    switch (meta.ShopRawMeta ? meta.ShopRawMeta->TagType : 0) {
        case 1:
        case 3:
            return "Popular";
        case 2:
            return "Best Value";
        // The one type whose text comes from the product. Text id 0 skips the lookup and leaves
        // the text empty, so the tag is then {"Red", ""}.
        case 4: {
            const std::int32_t id = meta.Product ? meta.Product->TagId() : 0;
            return id != 0 ? Text(id, "") : std::string();
        }
        default:
            return {};
    }
}

ArtIAPCell::Def::IAPTagData IAPCellHelper::GetArtTagData(const IAPCellMeta& meta) {
    // Filled by position, so the order has to follow IAPTagData's members: colour, then text.
    return {GetArtTagType(meta), GetArtTagText(meta)};
}

// Banners use tag type 1 alone: type 2 gives an empty tag here but a purple one on a cell. A
// missing product gives text id 0, which is still passed to the lookup with "10% OFF" as the
// fallback.
ArtIAPCell::Def::IAPTagData IAPCellHelper::GetArtTagData(const Corvane::Shop::IAPBannerMeta& bannerMeta) {
    if (!bannerMeta.RawMeta || bannerMeta.RawMeta->TagType != 1) return {};
    const std::int32_t id = bannerMeta.Product ? bannerMeta.Product->TagId() : 0;
    return {ArtIAPCell::Def::IAPTagData::ShowTypeRed, Text(id, "10% OFF")};
}

ArtIAPCell::Def::IAPRewardData IAPCellHelper::GetRewardData(const ServerData::Model::Asset2& item) {
    return {ServerData::Actions::ToInt(item.AssetId), item.Value};
}

// num counts only in the last branch: an ordinary asset with num 5 gives the Reward type and the
// item {type, 5}. The spring bag shows its target count and lives show the maximum, whatever num
// is.
ArtIAPCell::Def::IAPExtraRewardData IAPCellHelper::GetBannerExtraRewardData(std::int32_t type,
                                                                            std::int32_t num) {
    ArtIAPCell::Def::IAPExtraRewardData data;
    if (type == ServerData::Actions::ToInt(AssetEnum::bag_spring_iap)) {
        data.ShowType = ArtIAPCell::Def::IAPExtraRewardData::ShowTypeSpring;
        data.SpringText =
            std::to_string(ServerData::Helper::AssetHelper::GetTargetCount(AssetEnum::bag_spring_iap));
    } else if (type == ServerData::Actions::ToInt(AssetEnum::life)) {
        data.ShowType = ArtIAPCell::Def::IAPExtraRewardData::ShowTypeHeart;
        data.HeartText = std::to_string(ServerData::Requests::Request::GetMaxLife());
    } else {
        data.ShowType = ArtIAPCell::Def::IAPExtraRewardData::ShowTypeReward;
        ServerData::Model::Asset2 item;
        item.AssetId = static_cast<AssetEnum>(type);
        item.Value = num;
        data.RewardItem = GetRewardData(item);
    }
    data.FreeText = Text(301105, "Free");
    return data;
}

// Keeps the reward's order and drops coins, which cells 102 and 104 show as a text of their own; a
// reward of nothing but coins gives an empty list.
std::vector<ArtIAPCell::Def::IAPRewardData> IAPCellHelper::GetShopRewardDataList(
    const ServerData::Model::Reward2& reward) {
    std::vector<ArtIAPCell::Def::IAPRewardData> items;
    for (const auto& item : reward.Content)
        if (item.AssetId != AssetEnum::coin) items.push_back(GetRewardData(item));
    return items;
}

// Pairs views and items by index. With three views and two items the third view is hidden; with
// four items the last is not drawn and the mismatch is logged. A null view uses up its item, so
// the later pairs do not shift.
void IAPCellHelper::SetAssetItemList(const std::vector<ArtCurrency::View::ArtCurrencyView*>& views,
                                     const std::vector<ArtIAPCell::Def::IAPRewardData>& items) {
    if (items.size() > views.size())
        Basic::Log::LogManager::LogFatal("asset count more then view count ", nullptr,
                                         std::string("CommonReward"), "P3");
    for (std::size_t i = 0; i < views.size(); ++i) {
        auto* view = views[i];
        if (!view) continue;
        if (i >= items.size()) {
            view->GetGameObject()->SetActive(false);
            continue;
        }
        view->SetCurrencyType(items[i].RewardId);
        view->SetInfo(
            std::make_shared<ArtCurrency::Def::CurrencyInfo>(ArtCurrency::Def::CurrencyInfo{items[i].Num}));
    }
}

}  // namespace Corvane::IAP::Shop::Cell
