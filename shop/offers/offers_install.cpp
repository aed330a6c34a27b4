/*
 * Registers the shop offers with the systems that will use them: view components, activity rows,
 * popup flows and the source of the remove-ads facts. Most of what is handed over is a factory or
 * a function, so flows and facts are produced when asked for and not at install time.
 * RemoveAdFacts gathers its answer anew on each call.
 */
#include "shop/offers/offers_install.h"

#include <memory>

#include "activities/entrance/activity_view_flow_helper.h"
#include "core/platform/qx_preferences.h"
#include "modules/strategy/tile_strategy_data_service.h"
#include "shop/offers/art_iap_offer_popups.h"
#include "shop/offers/iap_popup_art_helper.h"
#include "shop/offers/novice_ice_breaking_system.h"
#include "shop/offers/remove_ad_chance.h"
#include "shop/offers/remove_ad_popup.h"
#include "shop/offers/remove_ad_system.h"
#include "state/rules/request.h"

namespace Corvane::Shop::Offers {

namespace {

namespace RemoveAdSystems = ServerData::Requests::ActivityRelated::Systems::RemoveAd;
using AppBootstrap::TileStrategyDataService;
using ServerData::Requests::Request;
using ServerData::Requests::ActivityRelated::ActivityType;
using ServerData::Requests::ActivityRelated::Enums::ActivityState;
using ServerData::Requests::ActivityRelated::System::Interface::IInfo;

// The ad layer's record of the first interstitial shown.
constexpr const char* InterstitialShownKey = "RemoveAdInterstitialShowPersistKey";

TileStrategyDataService::RemoveAdData RemoveAdFacts() {
    TileStrategyDataService::RemoveAdData facts;
    auto info = Request::GetInfo<IInfo>(ActivityType::RemoveAd);
    auto meta = info ? info->GetMeta() : nullptr;
    // A missing info or meta reads as switched off, so the facts can be asked for before the
    // activity exists.
    facts.IsSwitchOn = meta && meta->SwitchOn();
    facts.HasRemovedAd = RemoveAdSystems::AdsRemoved();
    facts.ShowChanceKey = Activity::Systems::RemoveAd::RemoveAdChance::GetShowedChance();
    // An unset preference defaults to 0; only a stored 1 counts as shown.
    facts.IsInterstitialShowed = QxFramework::QxPreferences::GetInt(InterstitialShownKey, 0) == 1;
    return facts;
}

}  // namespace

void InstallOffers() {
    // The static initialiser limits the component registration to one run per process. The
    // registrations below it are outside this guard and run on each call.
    static const bool components = [] {
        Activity::Systems::RemoveAd::RegisterRemoveAdComponents();
        ArtIAPCell::Art::RegisterOfferPopupViews();
        return true;
    }();
    (void)components;
    RemoveAdSystems::RegisterRemoveAdActivity();
    ServerData::Requests::ActivityRelated::Systems::NoviceIceBreaking::RegisterNoviceIceBreakingActivity();
    Activity::ActivityViewFlowHelper::RegisterPopupFlow(
        static_cast<std::int32_t>(ActivityType::RemoveAd),
        [] { return std::make_unique<Activity::Systems::RemoveAd::RemoveAdPopupFlow>(); });
    // The item is also there before the home page first asks its activity flows.
    Activity::Systems::RemoveAd::RemoveAdPopupFlow::RegisterFlowItem();
    Activity::Systems::IapPopup::IapPopupArtHelper::RegisterFlows();
    // Passes the function, not a result, so the reader gets the state of the moment it asks.
    TileStrategyDataService::RemoveAdData::SetSource(&RemoveAdFacts);
}

}  // namespace Corvane::Shop::Offers
