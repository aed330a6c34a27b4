/*
 * Builds the offer banners for a given situation and tells listeners when the shop's products
 * change. A request rebuilds the banner list from the config table, keeps the products that can be
 * bought, applies the banner rules, picks one banner per banner id and fills in its text and
 * reward count. The chance table behind the reward counts is read once, at construction. The
 * manager registers with the purchase manager for its whole life, so the purchase manager has to
 * exist first and go last.
 */
#include "shop/banner/iap_banner_manager.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "core/log/log_manager.h"
#include "launch/language/language_manager.h"
#include "shop/banner/iap_banner_const.h"
#include "shop/banner/iap_banner_rule_handler.h"
#include "shop/iap_manager.h"
#include "shop/purchase/store_iap_helper.h"
#include "state/config/client_config.h"
#include "state/rules/durnel_product.h"
#include "state/store/asset_enum.h"
#include "state/store/asset_helper.h"

namespace Corvane::Shop {

namespace {

using ServerData::Actions::AssetEnum;
using ServerData::Helper::AssetHelper;

// Returned by reference, so that Instance can fill the slot on first use and SetInstance can
// replace what it holds.
std::shared_ptr<IAPBannerManager>& Slot() {
    // The purchase manager's slot first, so it outlives this one at exit: a manager leaving
    // unregisters from it.
    static const bool purchaseManagerFirst = (IAPManager::Instance(), true);
    (void)purchaseManagerFirst;
    static std::shared_ptr<IAPBannerManager> manager;
    return manager;
}

// Decimal text ids may carry blanks and a sign; anything else is text id 0.
std::int32_t TextId(const std::string& text) {
    // stol skips leading blanks and throws on empty or out-of-range text, which ends as 0. The
    // loop then steps over trailing blanks: " 12 " gives 12, while "12a" stops at the letter and
    // gives 0.
    try {
        std::size_t used = 0;
        const long value = std::stol(text, &used);
        while (used < text.size() && (text[used] == ' ' || text[used] == '\t')) ++used;
        return used == text.size() ? static_cast<std::int32_t>(value) : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

// Fills only the first "{0}"; a format without one comes back unchanged.
std::string ReplaceFirstArg(std::string format, const std::string& value) {
    const std::size_t at = format.find("{0}");
    if (at != std::string::npos) format.replace(at, 3, value);
    return format;
}

}  // namespace

// A chance table that fails to load is logged and does not stop construction; reward counts then
// fall back to 1.
IAPBannerManager::IAPBannerManager() {
    IAPManager::Instance().AddShopProductsUpdateCallback({this, &IAPBannerManager::BannerInfoChanged});
    try {
        _iapChanceMetas = Config::ClientConfig::GetRawMetas<Config::ConfigClientIapChanceRawMeta>();
    } catch (...) {
        Basic::Log::LogManager::LogFatal("IAP chance table did not load", std::current_exception(), "IAP",
                                         "P1");
    }
}

IAPBannerManager::~IAPBannerManager() {
    // The delegate has to equal the one registered in the constructor, same object and same
    // method, or the purchase manager would keep a pointer to a dead manager.
    IAPManager::Instance().RemoveShopProductsUpdateCallback({this, &IAPBannerManager::BannerInfoChanged});
}

IAPBannerManager& IAPBannerManager::Instance() {
    if (!Slot()) Slot() = std::make_shared<IAPBannerManager>();
    return *Slot();
}

// Passing null empties the slot, and the next Instance call builds a new manager. References taken
// from Instance earlier are valid only while something still owns the old one.
void IAPBannerManager::SetInstance(std::shared_ptr<IAPBannerManager> manager) {
    Slot() = std::move(manager);
}

std::string IAPBannerManager::CellPrefabPath(std::int32_t cellType) {
    return "Packages/art.addressable.image/Assets/Prefab/IAPBanner/IAPBannerCell" + std::to_string(cellType) +
           ".view";
}

// Builds new meta objects each time instead of changing the old ones, so lists handed out earlier
// keep their contents. Rows whose group has no product are left out.
void IAPBannerManager::RegenerateMetas() {
    _allBannerMetas.clear();
    const auto rows = Config::ClientConfig::GetRawMetas<Config::ConfigClientIapBannerRawMeta>();
    if (!rows) return;
    for (const auto& row : *rows) {
        if (!row) continue;
        auto product = IAPManager::Instance().GetPurchaseProductFromGroupId(row->GroupId);
        if (!product) continue;
        const std::string uiType =
            ServerData::Requests::ProductRelated::DurnelProductController::GetGroupIdShowUIType(row->GroupId);
        const std::int32_t cellType = StoreIAPHelper::ConvertStringUITypeToInt(uiType);
        if (cellType == -1)
            Basic::Log::LogManager::LogFatal(
                "InvalidUiType GroupId:" + row->GroupId + " showUIType:" + uiType, nullptr, "IAP", "P1");
        auto meta = std::make_shared<IAPBannerMeta>();
        meta->PrefabPath = CellPrefabPath(cellType);
        meta->Product = std::move(product);
        meta->RawMeta = row;
        meta->IapMedia = IAPBannerConst::BuildMedia(row->Chance);
        _allBannerMetas[row->Chance].push_back(std::move(meta));
    }
    for (auto& [chance, metas] : _allBannerMetas)
        std::stable_sort(metas.begin(), metas.end(), [](const auto& a, const auto& b) {
            return a->RawMeta->Priority < b->RawMeta->Priority;
        });
}

// Keeps the lowest priority number for each banner id; on a tie the earlier entry stays. The
// result is ordered by banner id, not by priority: (id 2, priority 1), (id 1, priority 5), (id 1,
// priority 3) gives id 1 with priority 3, then id 2.
IAPBannerMetas IAPBannerManager::PickOnePerBannerId(const IAPBannerMetas& metas) {
    std::map<std::int32_t, std::shared_ptr<IAPBannerMeta>> byId;
    for (const auto& meta : metas) {
        if (!meta || !meta->RawMeta) continue;
        auto [at, added] = byId.try_emplace(meta->RawMeta->BannerId, meta);
        if (!added && meta->RawMeta->Priority < at->second->RawMeta->Priority) at->second = meta;
    }
    IAPBannerMetas picked;
    for (auto& [id, meta] : byId) picked.push_back(meta);
    return picked;
}

IAPBannerMetas IAPBannerManager::GetBannerMetasByChance(const std::string& chance,
                                                        const IAPBannerViewData& sourceViewData) {
    // Rebuilt on each request, so the products are looked up afresh and no change callback is
    // needed to keep the list current.
    RegenerateMetas();
    const auto found = _allBannerMetas.find(chance);
    if (found == _allBannerMetas.end()) return {};
    IAPBannerMetas buyable;
    // Products that cannot be bought go before the rules and the pick, so they cannot take the
    // place of a buyable banner with the same id.
    for (const auto& meta : found->second)
        if (meta->Product->CanBuy()) buyable.push_back(meta);
    IAPBannerMetas picked = PickOnePerBannerId(IAPBannerRuleHandler::HandleMetasByRule(buyable));
    // A working copy leaves the caller's data alone. It is reused for each banner, so each one
    // stores its own clone, or they would risk sharing the last description.
    IAPBannerViewData viewData = sourceViewData;
    for (auto& meta : picked) {
        viewData.Des = GetDescription(chance, meta->RawMeta->DescriptionId, viewData.ViewAssetEnum);
        viewData.AssetCount = ChanceRewardAssetCount(viewData.ViewAssetEnum);
        meta->ViewData = viewData.Clone();
    }
    return picked;
}

// The chance decides how the text is completed: coin_buy_prop inserts the asset's name and
// no_more_space its target count, while other chances use the text as it stands.
std::string IAPBannerManager::GetDescription(const std::string& chance, const std::string& descriptionId,
                                             std::int32_t assetEnum) {
    auto& language = Basic::Language::LanguageManager::Instance();
    const std::int32_t id = TextId(descriptionId);
    const auto asset = static_cast<AssetEnum>(assetEnum);
    if (chance == IAPBannerConst::coin_buy_life) return language.GetTextWithId(id, "Free life refill!");
    if (chance == IAPBannerConst::coin_buy_prop) {
        const std::string name =
            language.GetTextWithId(AssetHelper::GetAssetLanguageInfo(asset).NameLanguageId, "extra space");
        return ReplaceFirstArg(language.GetTextWithId(id, "Free {0}!"), name);
    }
    if (chance == IAPBannerConst::no_more_space)
        return ReplaceFirstArg(language.GetTextWithId(id, ""),
                               std::to_string(AssetHelper::GetTargetCount(asset)));
    return language.GetTextWithId(id, "Unknown");
}

// The first row that rewards the asset gives the count; with no such row, or no table, it is 1.
std::int32_t IAPBannerManager::ChanceRewardAssetCount(std::int32_t assetEnum) {
    if (!_iapChanceMetas) return 1;
    for (const auto& row : *_iapChanceMetas) {
        if (!row) continue;
        // The try sits inside the loop, so a malformed row is logged and the search goes on with
        // the next one.
        try {
            if (row->GetRewardAssetId() == assetEnum) return row->GetRewardCount();
        } catch (const std::exception&) {
            Basic::Log::LogManager::LogFatal("IAP chance reward malformed: " + row->Reward,
                                             std::current_exception(), "IAP", "P1");
        }
    }
    return 1;
}

// Adding an equal listener twice has no effect, so it is called once per change and one removal is
// enough.
void IAPBannerManager::AddBannerChangeListener(const core::Delegate<void()>& listener) {
    if (std::find(_bannerChangeCallbacks.begin(), _bannerChangeCallbacks.end(), listener) ==
        _bannerChangeCallbacks.end())
        _bannerChangeCallbacks.push_back(listener);
}

void IAPBannerManager::RemoveBannerChangeListener(const core::Delegate<void()>& listener) {
    std::erase(_bannerChangeCallbacks, listener);
}

void IAPBannerManager::BannerInfoChanged() {
    // Listeners may add or remove others while they run, which would break a loop over the member
    // list itself. One added during the run is not in this copy and waits for the next change.
    const auto listeners = _bannerChangeCallbacks;
    for (const auto& listener : listeners)
        // One that left while the others ran is not called.
        if (std::find(_bannerChangeCallbacks.begin(), _bannerChangeCallbacks.end(), listener) !=
            _bannerChangeCallbacks.end())
            listener();
}

}  // namespace Corvane::Shop
