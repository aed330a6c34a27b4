/*
 * Chooses the ad unit for each format and reacts to its events. The context creates the finder,
 * registers it with the dispatcher and enables it; the finder passes queries and events on to the
 * controller of the ad's format. A controller has a main strategy and at times an alternate one,
 * finds the one concerned by unit id, lets it learn from the result and loads again, directly or
 * through a retry policy. The main strategy can be replaced while running, so policies are keyed
 * by strategy pointer and swapped with it.
 */
#include "ads/sdk/qx_ad_unit_id_context.h"

#include "ads/mediation/mediation_sdk.h"
#include "ads/sdk/qx_ad.h"
#include "ads/sdk/qx_ad_manager.h"
#include "ads/sdk/qx_ad_type_dynamic_strategy.h"
#include "ads/sdk/qx_ad_unit_id_water_fall_strategy.h"
#include "ads/sdk/qx_ad_utils.h"

namespace QxSdk::AdUnitId {

namespace Mediation = Corvane::Ads::Mediation;

// A banner gets false whatever its unit, as there is no ready query for it here. An empty id is
// turned away before it reaches the SDK.
bool SdkUnitReady(QxSdk::AdType adType, const std::string& adUnitId) {
    if (adUnitId.empty()) return false;
    if (adType == AdType::Interstitial) return Mediation::Sdk().IsInterstitialReady(adUnitId);
    if (adType == AdType::Reward) return Mediation::Sdk().IsRewardedAdReady(adUnitId);
    return false;
}

// --- controller ---

template <class S, class... A>
S* QxAdTypeStrategyController::Own(A&&... args) {
    // strategies_ owns the object, while the raw pointer serves as main, successor or alternate
    // and as map key. No method here removes an entry, so the pointer of a replaced strategy stays
    // valid as long as the controller lives.
    auto s = std::make_unique<S>(std::forward<A>(args)...);
    S* raw = s.get();
    strategies_.push_back(std::move(s));
    return raw;
}

QxAdTypeStrategyController::QxAdTypeStrategyController(QxSdk::AdType adType) : _adType(adType) {
    if (adType != AdType::Banner && adType != AdType::Interstitial && adType != AdType::Reward)
        AdLogger::LogFatal("StrategyController adType " + AdTypeName(adType) + " is not support");
    // The main strategy is set for good from here on, never null, so the methods below use it
    // unchecked; the alternate may be null and has to be tested.
    _mainAdUnitIdFinderStrategy = CreateMainAdUnitIdStrategy();
    _alternateAdUnitIdFinderStrategy = CreateAlternateAdUnitIdStrategy();
}

QxAdTypeStrategyController::~QxAdTypeStrategyController() {
    // Cancels the reloads listed in pendingReloads_, because their lambda captures this.
    if (auto p = QxAdManager::BasicAdProvider())
        for (const auto& a : pendingReloads_) p->CancelDispatchByTag(a, "");
}

// Candidates are stacked, each later one taking the place of the one before: the fixed banner unit
// or the waterfall, then the dynamic strategy if switched on, then the new-user one, which keeps
// the one beneath as its successor. With both switched on, new user runs first and hands over to
// dynamic, and the waterfall stays idle in strategies_.
QxAdTypeFindStrategy* QxAdTypeStrategyController::CreateMainAdUnitIdStrategy() {
    auto repo = QxAdManager::AdRepository();
    QxAdTypeFindStrategy* s = nullptr;
    if (_adType == AdType::Banner)
        s = Own<QxAdTypeCommonFinderStrategy>(repo ? repo->GetBannerID() : std::string(), _adType);
    else
        s = Own<QxAdUnitIdAdTypeWaterFallStrategy>(_adType);
    if (repo && repo->GetDynamicAdTypeSwitch(_adType))
        s = Own<QxAdTypeDynamicStrategy>(repo->GetDynamicAdTypeID(_adType), _adType);
    if (QxAdTypeNewUserStrategy::IsNewUserStrategyValid(_adType))
        s = Own<QxAdTypeNewUserStrategy>(
            _adType, s,
            [this](QxAdTypeFindStrategy* o, QxAdTypeFindStrategy* n) { OnMainStrategyChanged(o, n); });
    // Only the strategy on top gets a policy here; a successor gets its own in
    // OnMainStrategyChanged. A banner needs manual refresh to have one at this point, and without
    // a policy OnAdLoadFailed starts no new load.
    if (_adType != AdType::Banner || (repo && repo->IsBannerManualRefresh()))
        _adTypeFindStrategyRetryPolicies[s] = AdLoad::RetryPolicy::CreateFromAdType(_adType, s);
    return s;
}

// Null is the normal answer for a format without an alternate, and for banners in general.
QxAdTypeFindStrategy* QxAdTypeStrategyController::CreateAlternateAdUnitIdStrategy() {
    if (_adType == AdType::Banner) return nullptr;
    auto repo = QxAdManager::AdRepository();
    if (!repo || !repo->IsOpenAlternate(_adType)) return nullptr;
    auto* s = Own<QxAdTypeCommonFinderStrategy>(repo->GetAlternateUnitId(_adType), _adType);
    _adTypeFindStrategyRetryPolicies[s] = AdLoad::RetryPolicy::CreateFromAdType(_adType, s);
    return s;
}

AdLoad::RetryPolicy* QxAdTypeStrategyController::PolicyOf(QxAdTypeFindStrategy* strategy) const {
    auto it = _adTypeFindStrategyRetryPolicies.find(strategy);
    return it == _adTypeFindStrategyRetryPolicies.end() ? nullptr : it->second.get();
}

// The main strategy is asked first, so a unit known to both counts as the main's. A replaced
// strategy is no longer searched: late events of its unit are dropped unless a current strategy
// also knows the id.
QxAdTypeFindStrategy* QxAdTypeStrategyController::GetStrategyByAdUnitId(const std::string& adUnitId) {
    if (_mainAdUnitIdFinderStrategy->IsMatchAdUnitId(adUnitId)) return _mainAdUnitIdFinderStrategy;
    if (_alternateAdUnitIdFinderStrategy && _alternateAdUnitIdFinderStrategy->IsMatchAdUnitId(adUnitId))
        return _alternateAdUnitIdFinderStrategy;
    return nullptr;
}

std::string QxAdTypeStrategyController::GetMainAdUnitId() {
    return _mainAdUnitIdFinderStrategy->GetUnitId();
}

std::vector<std::string> QxAdTypeStrategyController::GetSessionStartLoadAdTypeUnitId() {
    std::vector<std::string> ids;
    auto add = [&](const std::string& id) {
        if (!id.empty()) ids.push_back(id);  // no tiers: nothing to load
    };
    add(_mainAdUnitIdFinderStrategy->GetUnitId());
    if (_alternateAdUnitIdFinderStrategy) add(_alternateAdUnitIdFinderStrategy->GetUnitId());
    return ids;
}

// Fills adUnitID in either case: if neither unit is ready, it holds the main strategy's id and the
// result is false. If both are, the loaded eCPMs decide.
bool QxAdTypeStrategyController::GetReadyUnitID(std::string& adUnitID) {
    if (_adType == AdType::Banner) {
        adUnitID = _mainAdUnitIdFinderStrategy->GetUnitId();
        return false;
    }
    const bool mainReady = _mainAdUnitIdFinderStrategy->IsReady();
    const bool altReady = _alternateAdUnitIdFinderStrategy && _alternateAdUnitIdFinderStrategy->IsReady();
    std::string mainId, altId;
    _mainAdUnitIdFinderStrategy->GetReadyUnitID(mainId);
    if (_alternateAdUnitIdFinderStrategy) _alternateAdUnitIdFinderStrategy->GetReadyUnitID(altId);
    adUnitID = mainId;
    std::string winner;
    if (altReady && !mainReady) {
        adUnitID = altId;
        winner = "only_alternate";
    } else if (mainReady && !altReady) {
        winner = "only_layer";
    } else if (mainReady && altReady) {
        adUnitID = GetLoadedEcpmMaxAdUnitId(mainId, altId);
        winner = adUnitID == mainId ? "layer" : "alternate";
    } else {
        return false;
    }
    // The mark goes on the chosen ad. "only_layer" and "only_alternate" mean that the other side
    // wasn't ready, "layer" and "alternate" that both were.
    if (auto ad = QxAdManager::RetrieveQxAd(adUnitID, _adType)) ad->externalParams["winner"] = winner;
    return true;
}

std::string QxAdTypeStrategyController::GetLoadedEcpmMaxAdUnitId(const std::string& mainId,
                                                                 const std::string& alternateId) {
    auto mainAd = QxAdManager::RetrieveQxAd(mainId, _adType);
    auto altAd = QxAdManager::RetrieveQxAd(alternateId, _adType);
    const auto* mainInfo = mainAd ? mainAd->GetLoadedQxAdInfo() : nullptr;
    const auto* altInfo = altAd ? altAd->GetLoadedQxAdInfo() : nullptr;
    // Without both infos there is nothing to compare, so the main unit wins. The strict comparison
    // below gives it ties too: 4.0 against 4.0 stays with main.
    if (!mainInfo || !altInfo) return mainId;
    return QxAdExtened::Ecpm(*altInfo) > QxAdExtened::Ecpm(*mainInfo) ? alternateId : mainId;
}

bool QxAdTypeStrategyController::IsReady() {
    if (_adType == AdType::Banner) return false;
    return _mainAdUnitIdFinderStrategy->IsReady() ||
           (_alternateAdUnitIdFinderStrategy && _alternateAdUnitIdFinderStrategy->IsReady());
}

bool QxAdTypeStrategyController::IsAdTypeFinderStrategyReady(const std::string& adUnitID) {
    auto* s = GetStrategyByAdUnitId(adUnitID);
    return s && s->IsReady();
}

void QxAdTypeStrategyController::OnAdRequestStart(const std::string& adUnitId) {
    if (auto* s = GetStrategyByAdUnitId(adUnitId))
        if (auto* p = PolicyOf(s)) p->SetLoadStartTime();
}

void QxAdTypeStrategyController::Enable() {
    // The isInLooping test keeps a second Enable from starting another loop on a policy that
    // already runs one.
    for (auto& e : _adTypeFindStrategyRetryPolicies)
        if (!e.second->isInLooping) e.second->LoopCheckRetryAction();
}

void QxAdTypeStrategyController::Disable() {
    for (auto& e : _adTypeFindStrategyRetryPolicies) e.second->Destroy();
}

void QxAdTypeStrategyController::OnSDKInitSuccess() {
    // Init sends prices to the SDK, so it has to wait until the SDK is up. While the new-user
    // strategy is main the cast fails and nothing happens; OnMainStrategyChanged calls this again,
    // which gives a dynamic successor its first window.
    if (auto* d = dynamic_cast<QxAdTypeDynamicStrategy*>(_mainAdUnitIdFinderStrategy)) d->Init();
}

void QxAdTypeStrategyController::Load(const std::string& unit, QxSdk::AdType adType,
                                      const std::string& source) {
    // Lets callers pass GetUnitId() on without testing for a strategy that has no unit.
    if (unit.empty()) return;
    if (auto service = QxAdManager::LoadService()) service->LoadAdUnitID(unit, adType, source);
}

void QxAdTypeStrategyController::OnAdLoaded(const Ad::QxAdInfo& info) {
    auto* s = GetStrategyByAdUnitId(info.AdUnitId);
    if (!s) return;
    s->OnAdLoaded(info);
    // The alternate's price can tell the main strategy that its own is too low. Only a main that
    // implements the listener interface hears of it: the dynamic strategy does, the new-user one
    // doesn't.
    if (_adType != AdType::Banner && s == _alternateAdUnitIdFinderStrategy)
        if (auto* l = dynamic_cast<IQxAlternateLoadedListener*>(_mainAdUnitIdFinderStrategy))
            l->OnAlternateSuccess(info);
    auto repo = QxAdManager::AdRepository();
    if (info.AdType == AdType::Banner && repo && repo->IsBannerManualRefresh())
        if (auto* banner = dynamic_cast<Ad::QxBannerManualRefreshAd*>(
                QxAdManager::RetrieveQxAd(info.AdUnitId, AdType::Banner)))
            banner->OnLoaded(info);
    // A load ends the row of failures, so the next back-off counts from zero.
    if (auto* p = PolicyOf(s)) p->retryAttempCount = 0;
}

void QxAdTypeStrategyController::OnAdDisplayed(const Ad::QxAdInfo& info) {
    // This call can end the new-user strategy and replace _mainAdUnitIdFinderStrategy before it
    // returns, so code added after it must read the member again.
    if (auto* n = dynamic_cast<QxAdTypeNewUserStrategy*>(_mainAdUnitIdFinderStrategy)) n->OnAdDisplayed(info);
}

void QxAdTypeStrategyController::OnAdLoadFailed(const std::string&, const Ad::QxAdError& error) {
    auto* s = GetStrategyByAdUnitId(error.adUnitId);
    if (!s) return;
    const bool counted = QxAdExtened::MatchWaterFallFailErrorType(error);
    // Must come before the policy lookup. If this failure ends the new-user strategy,
    // OnMainStrategyChanged erases the policy of s and loads the successor's unit; the lookup then
    // gives null and the method stops. A policy pointer fetched earlier would dangle.
    if (counted) s->OnAdLoadFailed(error);
    auto* policy = PolicyOf(s);
    if (!policy) return;
    const bool noNetwork = error.Code == Mediation::ErrorCode::kNoNetwork;
    // An excluded code leaves the strategy where it was, so reloading at once would ask the
    // same unit again in a loop: it waits out the back-off (3 s at least without a network).
    if (!counted || s->IsFinalRequest(error.adUnitId)) {
        policy->Retry(noNetwork ? 3.0f : 0.0f);
        return;
    }
    if (noNetwork) {
        auto provider = QxAdManager::BasicAdProvider();
        if (!provider) return;
        const auto type = error.AdType;
        // The unit is asked for when the action runs, not now, so the load follows the step the
        // strategy has reached by then. Even if s has been replaced meanwhile, strategies_ still
        // owns it.
        App::AdAction reload([this, s, type] { Load(s->GetUnitId(), type, "request_fail"); });
        pendingReloads_.push_back(reload);
        if (pendingReloads_.size() > 8) pendingReloads_.erase(pendingReloads_.begin());
        provider->DispatchAfter(3.0f, reload, "");
        return;
    }
    // Reached after a counted failure with a step left. The strategy has already taken the failure
    // in, so a dynamic one asks for the same unit at its lowered price.
    Load(s->GetUnitId(), error.AdType, "request_fail");
}

void QxAdTypeStrategyController::OnAdHidden(const Ad::QxAdInfo& info) {
    // Loads the strategy's current unit instead of reusing info.AdUnitId, so the request follows
    // wherever the strategy stands now.
    if (auto* s = GetStrategyByAdUnitId(info.AdUnitId)) Load(s->GetUnitId(), info.AdType, "ad_hidden");
}

void QxAdTypeStrategyController::OnDisplayFailed(const Ad::QxAdInfo& info, const Ad::QxAdError&) {
    if (auto* s = GetStrategyByAdUnitId(info.AdUnitId)) Load(s->GetUnitId(), info.AdType, "ad_display_fail");
}

// The order matters. The new main must be in place before OnSDKInitSuccess, which looks at that
// member, and this must run before Load, so that the first request of a dynamic strategy already
// carries its floor and ceiling. For a banner the old view is destroyed before the new unit is
// requested.
void QxAdTypeStrategyController::OnMainStrategyChanged(QxAdTypeFindStrategy* oldStrategy,
                                                       QxAdTypeFindStrategy* newStrategy) {
    if (!newStrategy) return;
    // Only the policy goes; the old strategy object stays in strategies_, since this method may
    // have been called from inside it.
    _adTypeFindStrategyRetryPolicies.erase(oldStrategy);
    if (_adType == AdType::Banner) QxAdManager::DestroyBanner();
    _mainAdUnitIdFinderStrategy = newStrategy;
    OnSDKInitSuccess();
    Load(newStrategy->GetUnitId(), _adType, "StrategyChanged");
    auto& policy = _adTypeFindStrategyRetryPolicies[newStrategy];
    policy = AdLoad::RetryPolicy::CreateFromAdType(_adType, newStrategy);
    if (!policy->isInLooping) policy->LoopCheckRetryAction();
}

// --- finder ---

QxAdUnitIdWaterFallStrategy::QxAdUnitIdWaterFallStrategy() {
    // The controllers pick their strategies while being constructed, so the repository must be in
    // QxAdManager by then. Without it no dynamic, new-user or alternate strategy is created.
    for (auto t : {AdType::Banner, AdType::Interstitial, AdType::Reward})
        _adTypeStrategyControllers[t] = std::make_unique<QxAdTypeStrategyController>(t);
}

// Null only for a type outside the three made in the constructor; the forwarding methods below
// then answer empty or false, or ignore the event.
QxAdTypeStrategyController* QxAdUnitIdWaterFallStrategy::Controller(QxSdk::AdType adType) {
    auto it = _adTypeStrategyControllers.find(adType);
    return it == _adTypeStrategyControllers.end() ? nullptr : it->second.get();
}

std::string QxAdUnitIdWaterFallStrategy::GetUnitId(QxSdk::AdType adType) {
    auto* c = Controller(adType);
    return c ? c->GetMainAdUnitId() : std::string();
}

std::vector<std::string> QxAdUnitIdWaterFallStrategy::GetSessionStartLoadAdTypeUnitId(QxSdk::AdType adType) {
    auto* c = Controller(adType);
    return c ? c->GetSessionStartLoadAdTypeUnitId() : std::vector<std::string>{};
}

bool QxAdUnitIdWaterFallStrategy::GetReadyUnitID(QxSdk::AdType adType, std::string& adUnitID) {
    auto* c = Controller(adType);
    return c && c->GetReadyUnitID(adUnitID);
}

bool QxAdUnitIdWaterFallStrategy::IsReady(QxSdk::AdType adType) {
    auto* c = Controller(adType);
    return c && c->IsReady();
}

bool QxAdUnitIdWaterFallStrategy::IsAdTypeFinderStrategyReady(QxSdk::AdType adType,
                                                              const std::string& adUnitID) {
    auto* c = Controller(adType);
    return c && c->IsAdTypeFinderStrategyReady(adUnitID);
}

void QxAdUnitIdWaterFallStrategy::OnAdRequestStart(QxSdk::AdType adType, const std::string& adUnitId) {
    if (auto* c = Controller(adType)) c->OnAdRequestStart(adUnitId);
}

void QxAdUnitIdWaterFallStrategy::Enable() {
    for (auto& e : _adTypeStrategyControllers) e.second->Enable();
}

void QxAdUnitIdWaterFallStrategy::Disable() {
    for (auto& e : _adTypeStrategyControllers) e.second->Disable();
    // Enable doesn't register again, as only the context's constructor does, so enabling after
    // this restarts the retry loops but brings back no events.
    if (auto d = QxAdManager::Dispatcher()) d->RemoveQxAdListener(this);
}

void QxAdUnitIdWaterFallStrategy::OnSDKInitSuccess() {
    for (auto& e : _adTypeStrategyControllers) e.second->OnSDKInitSuccess();
}

void QxAdUnitIdWaterFallStrategy::OnAdLoaded(const Ad::QxAdInfo& info) {
    // Done for main and alternate units alike, because GetLoadedEcpmMaxAdUnitId compares these
    // stored infos when both are ready.
    if (auto ad = QxAdManager::RetrieveQxAd(info.AdUnitId, info.AdType)) ad->SetLoadedQxadInfo(info);
    if (auto* c = Controller(info.AdType)) c->OnAdLoaded(info);
}

void QxAdUnitIdWaterFallStrategy::OnAdDisplayed(const Ad::QxAdInfo& info) {
    if (auto* c = Controller(info.AdType)) c->OnAdDisplayed(info);
}

void QxAdUnitIdWaterFallStrategy::OnAdHidden(const Ad::QxAdInfo& info) {
    if (auto* c = Controller(info.AdType)) c->OnAdHidden(info);
}

void QxAdUnitIdWaterFallStrategy::OnAdLoadFailed(const std::string& message, const Ad::QxAdError& error) {
    if (auto* c = Controller(error.AdType)) c->OnAdLoadFailed(message, error);
}

void QxAdUnitIdWaterFallStrategy::OnDisplayFailed(const Ad::QxAdInfo& info, const Ad::QxAdError& error) {
    if (auto* c = Controller(info.AdType)) c->OnDisplayFailed(info, error);
}

// --- context ---

QxAdUnitIdContext::QxAdUnitIdContext() : _waterFallStrategy(std::make_shared<QxAdUnitIdWaterFallStrategy>()) {
    // A plain pointer into the object that _waterFallStrategy owns, so the two must be changed
    // together.
    _finderStrategy = _waterFallStrategy.get();
    // Registered before Enable, so events that arrive once the retry loops run already find their
    // listener.
    if (auto d = QxAdManager::Dispatcher()) d->AddQxAdListener(_waterFallStrategy);
    _waterFallStrategy->Enable();
}

}  // namespace QxSdk::AdUnitId
