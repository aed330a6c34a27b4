/*
 * Wraps the store manager's purchases in popups, checks and reporting, so a buy button only has to
 * supply callbacks. A buy is refused at once for an unknown product or a missing network.
 * Otherwise the loading popup goes up and the manager takes over, answering through one of two
 * closures that first take that popup down. Popup errors are caught and logged so that they cannot
 * swallow the caller's callback. The discount, banner and type-number functions stand apart from
 * this path.
 */
#include "shop/purchase/store_iap_helper.h"

#include <charconv>
#include <exception>
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>

#include "core/log/log_manager.h"
#include "core/logic/object.h"
#include "core/platform/network_utils.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "launch/language/language_manager.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/tile_acts/zur_tile_acts.h"
#include "shop/iap_manager.h"
#include "shop/iap_shop.h"
#include "shop/purchase/iap_popups.h"
#include "shop/purchase/iap_report_helper.h"
#include "shop/purchase/store_iap_manager.h"
#include "state/rules/request.h"

namespace Corvane::Shop {

namespace {

using Home::Popup::PopupManager;

// A popup whose view cannot be made is logged; the purchase road goes on without it.
template <class T>
void Show() {
    // Exceptions stop here because BuyProduct runs its callbacks after Show; one passing through
    // would leave the caller without an answer.
    try {
        PopupManager::Instance().Push<T>();
    } catch (...) {
        Basic::Log::LogManager::LogFatal("purchase popup could not open", std::current_exception(),
                                         std::string("IAP"), "P1");
    }
}

// Runs first on both outcomes of a purchase, even if the loading popup never opened, so a failing
// Pop must not stop the result popup and callbacks that follow.
void Hide() {
    try {
        PopupManager::Instance().Pop<Popups::IAPLoading>();
    } catch (...) {
        Basic::Log::LogManager::LogFatal("purchase loading popup could not close", std::current_exception(),
                                         std::string("IAP"), "P1");
    }
}
using namespace Popups;

// The act's copy of a product definition, as modules read it.
Logic::Object DefinitionObject(const ProductDefinition& product) {
    Logic::Dictionary d;
    d["ProductId"] = product.ProductId;
    d["GroupId"] = product.GroupId;
    // Type travels as its int32 number, so renumbering the enum changes what the modules read.
    d["Type"] = static_cast<std::int32_t>(product.Type);
    d["BuyPrice"] = product.BuyPrice;
    d["TagId"] = product.TagId;
    return Logic::Object(std::move(d));
}

}  // namespace

void StoreIAPHelper::ShowIAPShop(const std::string& startPage, const std::string& startSource,
                                 const IAPShopParam& param, std::function<void()> closeCallback) {
    // The start reasons are stored before the push, so code that runs while the popup opens
    // already finds them.
    IAPReportHelper::SetIAPStartedReason(IAPReportConst::IAPShopStartPage, startPage);
    IAPReportHelper::SetIAPStartedReason(IAPReportConst::IAPShopStartSource, startSource);
    // The flag is shared because onClose gets copied: the popup's copy and the one called in the
    // catch block below see the same value. If Push hands out the closure and then throws,
    // closeCallback still runs only once.
    auto closed = std::make_shared<bool>(false);
    auto onClose = [closed, closeCallback] {
        // The flag is set before the callback runs, so a close triggered from inside closeCallback
        // returns here.
        if (*closed) return;
        *closed = true;
        if (closeCallback) closeCallback();
    };
    try {
        PopupManager::Instance().Push<IAPShop>(param, onClose);
    } catch (...) {
        Basic::Log::LogManager::LogFatal("shop popup could not open", std::current_exception(),
                                         std::string("IAP"), "P1");
        // A shop that cannot open closes at once, so the caller goes on.
        onClose();
    }
}

// The early refusals call failCallback before this method returns; the manager's own answers come
// once the loading popup has been requested. manager_ must not be null, and this object has to
// outlive the purchase, since onSuccess keeps a plain this.
void StoreIAPHelper::BuyProduct(const std::string& productId,
                                std::function<void(const IAPPurchase&)> successCallback,
                                std::function<void()> failCallback, std::function<void()> showFailPopup) {
    if (productId.empty() || !manager_->GetCatalogueEntry(productId)) {
        // Nothing to buy: refused before the loading popup.
        Show<IAPResultPopupUnavailableInfo>();
        if (failCallback) failCallback();
        return;
    }
    if (!QxFramework::NetworkUtils::IsNetworkAvailable()) {
        Show<IAPResultPopupNoWifiInfo>();
        if (failCallback) failCallback();
        return;
    }
    Show<IAPLoading>();
    // showFailPopup replaces only the general failure popup; an unavailable product and a cancel
    // by the player keep their own. A DuplicateTransaction, for instance, shows the caller's popup
    // if there is one. failCallback runs last in each case.
    auto onFailure = [failCallback, showFailPopup](IAPFailureType type) {
        Hide();
        if (type == IAPFailureType::PurchasingUnavailable)
            Show<IAPResultPopupUnavailableInfo>();
        else if (type == IAPFailureType::UserCancelled)
            Show<IAPResultPopupCancelInfo>();
        else if (showFailPopup)
            showFailPopup();
        else
            Show<IAPResultPopupFailInfo>();
        if (failCallback) failCallback();
    };
    auto onSuccess = [this, productId, successCallback](const engine::StorePurchase& purchase) {
        Hide();
        manager_->RecordFirstBuyProduct(productId);
        // The entry is looked up again at this point because another Init of the manager rebuilds
        // the catalogue. Without a bus or an entry no act is raised, and successCallback still
        // runs.
        if (auto* bus = Zur::IZurActService::GetInstance())
            if (const auto* entry = manager_->GetCatalogueEntry(productId))
                bus->Act(Zur::ZurTileActBuySuccess(DefinitionObject(*entry->DurnelProduct)));
        if (successCallback)
            successCallback(IAPPurchase{productId, purchase.receipt, purchase.transactionId});
    };
    manager_->PurchaseProduct(productId, std::move(onFailure), std::move(onSuccess));
}

std::int32_t StoreIAPHelper::GetBannerDiscount(std::int32_t tagId) {
    constexpr std::int32_t kDefault = 90;
    if (tagId == 0) return kDefault;
    const std::string text = Basic::Language::LanguageManager::Instance().GetTextWithId(tagId, "");
    if (text.empty()) return kDefault;
    // Takes the text before the first percent sign, or all of it when there is none: "80% OFF"
    // gives "80" and "75" stays "75".
    const std::string number = text.substr(0, text.find('%'));
    std::int32_t value = 0;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // The whole piece has to be a number. "Save 80%" leaves "Save 80", which does not parse, and
    // "80 %" stops at the space; both are logged and give 90, as does a value too large for int32.
    if (error != std::errc() || end != number.data() + number.size()) {
        Basic::Log::LogManager::LogFatal(
            "GetBannerDiscount language not rule : " + std::to_string(tagId),
            std::make_exception_ptr(std::invalid_argument("\"" + number + "\" is not a number")),
            std::string("Activity"), "P3");
        return kDefault;
    }
    return value;
}

void StoreIAPHelper::SetPurchaseSource(const std::string& uiSource, const std::string& iapMedia) {
    // IapMedia also decides the reported show type: the manager's GetIapShowType gives
    // "system_auto" for a value that starts with "banner".
    IAPManager::Instance().UiSource = uiSource;
    IAPManager::Instance().IapMedia = iapMedia;
}

void StoreIAPHelper::LogIapShow(const std::string& productId, const std::string& startPage,
                                const std::string& startSource) {
    IAPReportHelper::LogIapShow(productId, startPage, startSource);
}

std::string StoreIAPHelper::GetProductIdFromGroupId(const std::string& groupId) {
    // The manager's GetPurchaseProductFromGroupId makes the same call with the same 0.1f; keep the
    // two in step so that a group resolves alike in both.
    return ServerData::Requests::Request::GetProductIdFromGroupIdAsync(groupId, 0.1f);
}

// An unknown name gives -1. Two names share 102, so a number cannot be turned back into one name.
std::int32_t StoreIAPHelper::ConvertStringUITypeToInt(const std::string& uiType) {
    static const std::map<std::string, std::int32_t> numbers = {
        {"shop_coin_general", 1},         {"shop_pack_general", 10},
        {"shop_pack_purple", 11},         {"duze_vezu_general", 13},
        {"buy_one_get_one_free", 18},     {"weekend_deal_cinema", 20},
        {"shop_card_general", 24},        {"banner_red", 31},
        {"shop_coin_general_new", 101},   {"shop_pack_general_new", 102},
        {"banner_general_new", 102},      {"duze_vezu_general_new", 103},
        {"weekend_deal_cinema_new", 104}, {"shop_pack_purple_new", 111},
        {"story_activity_901", 9001}};
    auto found = numbers.find(uiType);
    return found == numbers.end() ? -1 : found->second;
}

IAPBannerView* StoreIAPHelper::ShowIAPBanner(const std::string& startPage, const std::string& chance,
                                             std::int32_t viewdata, engine::GameObject* parent,
                                             bool needScaleDownRoot,
                                             std::function<void()> sendBonusTheCloseParentPopup) {
    const IAPBannerViewData viewData(viewdata);
    const IAPBannerMetas metas = IAPBannerManager::Instance().GetBannerMetasByChance(chance, viewData);
    // Checked before the view is loaded, so a chance with nothing to show leaves no empty view
    // under the parent.
    if (metas.empty()) return nullptr;
    IAPBannerView* view = IAPBannerView::LoadIAPBannerView(parent);
    if (!view) return nullptr;
    view->Init(needScaleDownRoot);
    view->UpdateUi(startPage, chance, metas, viewData, std::move(sendBonusTheCloseParentPopup), parent);
    return view;
}

}  // namespace Corvane::Shop
