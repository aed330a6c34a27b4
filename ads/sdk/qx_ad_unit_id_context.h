/*
 * Declares the path between callers that want an ad unit and the per-format strategies that choose
 * one. Queries enter at the context, cross the finder interface and end in the controller of the
 * requested format. Ad events arrive through the finder's listener base instead, without a
 * separate format argument. Strategies are passed around as raw pointers that also key the retry
 * policies, so their addresses must stay valid while the controller lives.
 */
#pragma once
// Which ad unit to load and which loaded unit to show, per format. The context forwards to the
// waterfall finder, which holds one strategy controller per format; a controller owns the
// format's main strategy, an optional alternate fixed unit and one retry policy per strategy,
// and turns load failures and closed ads into new loads.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/sdk/host_interfaces.h"
#include "ads/sdk/qx_ad_listeners.h"
#include "ads/sdk/qx_ad_type_find_strategy.h"
#include "ads/sdk/retry_policy.h"

namespace QxSdk::AdUnitId {

// Owns its strategies and retry policies through unique_ptr, so a controller cannot be copied, and
// the strategy pointers it gives out must not be deleted or kept beyond its lifetime.
class QxAdTypeStrategyController {
public:
    explicit QxAdTypeStrategyController(QxSdk::AdType adType);
    ~QxAdTypeStrategyController();

    std::string GetMainAdUnitId();
    std::vector<std::string> GetSessionStartLoadAdTypeUnitId();
    // The answer has two parts: the return value tells whether a unit is ready, and adUnitID
    // receives its id. Use the id only after true.
    bool GetReadyUnitID(std::string& adUnitID);
    bool IsReady();
    bool IsAdTypeFinderStrategyReady(const std::string& adUnitID);
    void OnAdRequestStart(const std::string& adUnitId);
    void Enable();
    void Disable();
    void OnSDKInitSuccess();
    void OnAdLoaded(const Ad::QxAdInfo& info);
    void OnAdDisplayed(const Ad::QxAdInfo& info);
    // No ad info exists for an ad that never loaded, so the unit that failed travels inside the
    // error, as its adUnitId.
    void OnAdLoadFailed(const std::string& message, const Ad::QxAdError& error);
    void OnAdHidden(const Ad::QxAdInfo& info);
    void OnDisplayFailed(const Ad::QxAdInfo& info, const Ad::QxAdError& error);
    void OnMainStrategyChanged(QxAdTypeFindStrategy* oldStrategy, QxAdTypeFindStrategy* newStrategy);

    QxAdTypeFindStrategy* MainStrategy() const { return _mainAdUnitIdFinderStrategy; }
    // Null while the format has no alternate unit, so check it before use.
    QxAdTypeFindStrategy* AlternateStrategy() const { return _alternateAdUnitIdFinderStrategy; }
    AdLoad::RetryPolicy* PolicyOf(QxAdTypeFindStrategy* strategy) const;

private:
    QxAdTypeFindStrategy* CreateMainAdUnitIdStrategy();
    QxAdTypeFindStrategy* CreateAlternateAdUnitIdStrategy();
    QxAdTypeFindStrategy* GetStrategyByAdUnitId(const std::string& adUnitId);
    std::string GetLoadedEcpmMaxAdUnitId(const std::string& mainId, const std::string& alternateId);
    void Load(const std::string& unit, QxSdk::AdType adType, const std::string& source);
    template <class S, class... A>
    S* Own(A&&... args);

    QxSdk::AdType _adType;
    // Non-owning, like the alternate below. Replacing the main strategy only moves this pointer;
    // the old object stays in strategies_.
    QxAdTypeFindStrategy* _mainAdUnitIdFinderStrategy = nullptr;
    QxAdTypeFindStrategy* _alternateAdUnitIdFinderStrategy = nullptr;
    // Keyed by object address rather than unit id, so two strategies keep separate retry state
    // even if they name the same unit.
    std::map<QxAdTypeFindStrategy*, std::unique_ptr<AdLoad::RetryPolicy>> _adTypeFindStrategyRetryPolicies;
    // Strategies live as long as the controller, also one replaced as main (it may be running).
    std::vector<std::unique_ptr<QxAdTypeFindStrategy>> strategies_;
    // Reloads waiting out a -1009 failure; cancelled when the controller goes.
    std::vector<App::AdAction> pendingReloads_;
};

// The context's queries see only this interface, so another way of choosing units can be put
// behind it without changing them. The virtual destructor allows deletion through this type.
class QxAdUnitIdFinderStrategy {
public:
    virtual ~QxAdUnitIdFinderStrategy() = default;
    virtual std::string GetBannerId() = 0;
    virtual std::string GetUnitId(QxSdk::AdType adType) = 0;
    virtual std::vector<std::string> GetSessionStartLoadAdTypeUnitId(QxSdk::AdType adType) = 0;
    virtual bool GetReadyUnitID(QxSdk::AdType adType, std::string& adUnitID) = 0;
    virtual bool IsReady(QxSdk::AdType adType) = 0;
    virtual bool IsAdTypeFinderStrategyReady(QxSdk::AdType adType, const std::string& adUnitID) = 0;
    virtual void OnAdRequestStart(QxSdk::AdType adType, const std::string& adUnitId) = 0;
    virtual void Enable() = 0;
    virtual void Disable() = 0;
};

// Joins two roles in one object: the listener half takes in ad events, and the finder half answers
// queries that depend on the state those events leave behind.
class QxAdUnitIdWaterFallStrategy final : public Interceptor::QxAdDefaultListener,
                                          public QxAdUnitIdFinderStrategy {
public:
    QxAdUnitIdWaterFallStrategy();

    // Banners have no path of their own: this is the general lookup with the format fixed.
    std::string GetBannerId() override { return GetUnitId(QxSdk::AdType::Banner); }
    std::string GetUnitId(QxSdk::AdType adType) override;
    std::vector<std::string> GetSessionStartLoadAdTypeUnitId(QxSdk::AdType adType) override;
    bool GetReadyUnitID(QxSdk::AdType adType, std::string& adUnitID) override;
    bool IsReady(QxSdk::AdType adType) override;
    bool IsAdTypeFinderStrategyReady(QxSdk::AdType adType, const std::string& adUnitID) override;
    void OnAdRequestStart(QxSdk::AdType adType, const std::string& adUnitId) override;
    void Enable() override;
    void Disable() override;
    void OnSDKInitSuccess();

    void OnAdLoaded(const Ad::QxAdInfo& info) override;
    void OnAdDisplayed(const Ad::QxAdInfo& info) override;
    void OnAdHidden(const Ad::QxAdInfo& info) override;
    void OnAdLoadFailed(const std::string& message, const Ad::QxAdError& error) override;
    void OnDisplayFailed(const Ad::QxAdInfo& info, const Ad::QxAdError& error) override;

    QxAdTypeStrategyController* Controller(QxSdk::AdType adType);

private:
    // A std::map does not move its elements when it grows, and the controllers sit behind
    // unique_ptr, so a controller pointer stays valid until its entry is removed.
    std::map<QxSdk::AdType, std::unique_ptr<QxAdTypeStrategyController>> _adTypeStrategyControllers;
};

class QxAdUnitIdContext {
public:
    // Makes the finder and enables it (registering it as an ad listener).
    QxAdUnitIdContext();

    std::string GetBannerId() { return _finderStrategy->GetBannerId(); }
    std::vector<std::string> GetSessionStartLoadAdTypeUnitIds(QxSdk::AdType adType) {
        return _finderStrategy->GetSessionStartLoadAdTypeUnitId(adType);
    }
    bool GetReadyAdTypeUnitID(QxSdk::AdType adType, std::string& adUnitID) {
        return _finderStrategy->GetReadyUnitID(adType, adUnitID);
    }
    bool IsReady(QxSdk::AdType adType) { return _finderStrategy->IsReady(adType); }
    bool IsAdTypeFinderStrategyReady(QxSdk::AdType adType, const std::string& adUnitID) {
        return _finderStrategy->IsAdTypeFinderStrategyReady(adType, adUnitID);
    }
    void OnAdRequestStart(QxSdk::AdType adType, const std::string& adUnitId) {
        _finderStrategy->OnAdRequestStart(adType, adUnitId);
    }
    // Uses the concrete pointer because this call is not part of QxAdUnitIdFinderStrategy.
    void OnSDKInitSuccess() { _waterFallStrategy->OnSDKInitSuccess(); }
    QxAdUnitIdWaterFallStrategy& WaterFall() { return *_waterFallStrategy; }

private:
    std::shared_ptr<QxAdUnitIdWaterFallStrategy> _waterFallStrategy;
    // Adds no ownership; the shared_ptr above has to keep the finder alive for as long as calls go
    // through here.
    QxAdUnitIdFinderStrategy* _finderStrategy;
};

}  // namespace QxSdk::AdUnitId
