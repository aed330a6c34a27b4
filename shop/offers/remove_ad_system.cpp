/*
 * Keeps one saved flag that says ads are gone, and derives the activity's state from it. Init
 * reads the switch and the product id first, because both decide which purchases count; later
 * purchases arrive through UpdateByBuyProduct. RemoveAdInfo holds no copy of the flag but asks
 * AdsRemoved, which goes through the registered system, so the offer turns NotEnable as soon as
 * the flag is set.
 */
#include "shop/offers/remove_ad_system.h"

#include "activities/core/activity_manager.h"
#include "state/config/server_config.h"
#include "state/rules/request.h"
#include "state/store/attr_setters.h"
#include "state/store/corvane_durnel.h"
#include "state/store/root_attr.pb.h"

namespace Corvane::ServerData::Requests::ActivityRelated::Systems::RemoveAd {

namespace {

bool AnyPurchase() {
    const auto* root = Durnel::RootAttr();
    return root && root->iap().products_buy_times_size() > 0;
}

}  // namespace

void RemoveAdSystem::Init() {
    _shouldRemoveByAllIAP = ::Corvane::Config::ServerConfig::GameBoolValue(AllIapSwitchKey, false);
    _productId = Request::GetProductIdFromGroupIdAsync(GroupId, 0.1f);
    // A player who bought anything in an earlier run keeps the promise of the switch.
    if (_shouldRemoveByAllIAP && AnyPurchase() && !HasRemovedAd()) SetRemoveAdIapPurchased();
}

bool RemoveAdSystem::HasRemovedAd() {
    const auto* root = Durnel::RootAttr();
    return root && root->iap().remove_ad_iap_purchased();
}

void RemoveAdSystem::UpdateByBuyProduct(const ProductRelated::DurnelProduct& product) {
    // An empty _productId must not match, or a product with an empty id would pass as the
    // remove-ads product. With the switch on the id does not matter.
    const bool removes = (!_productId.empty() && product.ProductId == _productId) || _shouldRemoveByAllIAP;
    if (!removes) return;
    // Written before the listeners run, so that one asking HasRemovedAd from its callback already
    // gets the new answer.
    SetRemoveAdIapPurchased();
    _updated.Invoke(ActivityUpdateSource::RemoveAdBuyProduct);
}

void RemoveAdSystem::SetRemoveAdIapPurchased() {
    auto* root = Durnel::RootAttr();
    if (!root) return;
    Infrastructure::Durnel::Attr::SetLeaf(*root->mutable_iap(), "remove_ad_iap_purchased",
                                          Infrastructure::Durnel::Attr::AttrValue(true));
}

Enums::ActivityState RemoveAdInfo::GetState() const {
    if (AdsRemoved()) return Enums::ActivityState::NotEnable;
    if (_activityMeta && _activityMeta->SwitchOn()) return Enums::ActivityState::Active;
    return Enums::ActivityState::NotEnable;
}

void RegisterRemoveAdActivity() {
    Config::Activity row;
    row.Type = ActivityType::RemoveAd;
    row.Info = [] { return std::make_shared<RemoveAdInfo>(); };
    row.System = [] { return std::make_shared<RemoveAdSystem>(); };
    Config::ActivityTable::Register(1, std::move(row));
}

// Without a registered system the answer is false: ads count as not removed.
bool AdsRemoved() {
    auto system = Request::GetSystem<IRemoveAdSystem>(ActivityType::RemoveAd);
    return system && system->HasRemovedAd();
}

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Systems::RemoveAd
