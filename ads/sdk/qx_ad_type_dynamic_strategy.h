/*
 * Two ways to choose a format's unit behind the common strategy interface: one asks for a single
 * unit at a moving price, the other serves a separate unit to new users until its counters run
 * out. The dynamic strategy needs Init, which the controller calls, before it reacts to loads and
 * failures. The new-user strategy knows its successor and reports its own end through a callback,
 * leaving the swap to the controller.
 */
#pragma once
// Dynamic price: one fixed unit requested with a floor and a ceiling eCPM handed to the SDK
// before each load. The window moves up after a load and down after each counted failure, within
// a configured minimum and maximum; its middle is stored across runs. Events before the first
// window (made when the SDK is up) change nothing.
#include <functional>
#include <optional>
#include <string>

#include "ads/sdk/qx_ad_type_find_strategy.h"

namespace QxSdk::AdUnitId {

struct PriceRange {
    // The middle comes first here, not the floor. The values aren't checked: floor <= middle <=
    // ceiling relies on configured lengths that aren't negative.
    PriceRange(float middle, float floor, float ceiling) : Middle(middle), Floor(floor), Ceiling(ceiling) {}
    float Middle, Floor, Ceiling;
};

class QxAdTypeDynamicStrategy final : public QxAdTypeFindStrategy, public IQxAlternateLoadedListener {
public:
    QxAdTypeDynamicStrategy(std::string adUnitId, QxSdk::AdType adType);

    std::string StrategyName() override { return "Dynamic"; }
    std::string ClassName() const override { return "QxAdTypeDynamicStrategy"; }
    std::string GetUnitId() override { return adUnitId; }
    // The id is filled in even if the unit isn't ready, so test the result, not the string.
    bool GetReadyUnitID(std::string& id) override {
        id = adUnitId;
        return IsReady();
    }
    bool IsReady() override { return SdkUnitReady(adType, adUnitId); }
    void Init();
    void InitParams();
    void InitPriceRange();
    void OnAdLoaded(const Ad::QxAdInfo& info) override;
    void OnAdLoadFailed(const Ad::QxAdError& error) override;
    void OnAlternateSuccess(const Ad::QxAdInfo& info) override;
    bool IsMatchAdUnitId(const std::string& id) override { return id == adUnitId; }
    bool IsFinalRequest(const std::string& id) override;
    // Takes the same change values as GeneratePriceRange: 1 or more for up, 0 to centre, below 0
    // for down. The result is stored and sent to the SDK at once.
    void SetPriceRangeMiddle(float middle, int changeState) {
        SetPriceRange(GeneratePriceRange(middle, changeState));
    }
    PriceRange GeneratePriceRange(float middle, int change);

    const std::optional<PriceRange>& currentPriceRange() const { return currentPriceRange_; }
    // Downward moves since the last upward one. It isn't stored, so a new run starts from 0.
    int ContinuousNoFillCount = 0;
    // One key per format, not per unit: a new unit id goes on from the price of the old one.
    const std::string MiddlePriceKey;

    float requestPriceMax = 0, requestPriceMin = 0, requestPriceMiddle = 0;
    float floorLength = 0, ceilingLength = 0;
    int priceDownType = 0;
    float priceDownInterval = 0;
    bool priceCeilingType = false;
    bool requestUpType = false;

private:
    void SetPriceRange(const PriceRange& range);
    void SetRequestPrice(const PriceRange& range);

    std::string adUnitId;
    QxSdk::AdType adType;
    // Empty until the first SetPriceRange; till then IsFinalRequest answers true.
    std::optional<PriceRange> currentPriceRange_;
};

class QxAdTypeNewUserStrategy final : public QxAdTypeFindStrategy {
public:
    // Both the mark of an ended strategy and the default for a missing one, so the two are refused
    // alike.
    static constexpr int NewUserStrategyNotValidValue = -1;
    using ChangeStrategy = std::function<void(QxAdTypeFindStrategy*, QxAdTypeFindStrategy*)>;

    QxAdTypeNewUserStrategy(QxSdk::AdType adType, QxAdTypeFindStrategy* nextFinderStrategy,
                            ChangeStrategy onChange);

    std::string StrategyName() override { return "NewUser"; }
    std::string ClassName() const override { return "QxAdTypeNewUserStrategy"; }
    std::string GetUnitId() override { return _adUnitId; }
    bool GetReadyUnitID(std::string& id) override {
        id = _adUnitId;
        return IsReady();
    }
    bool IsReady() override { return SdkUnitReady(_adType, _adUnitId); }
    void OnAdLoaded(const Ad::QxAdInfo&) override {}
    void OnAdLoadFailed(const Ad::QxAdError& error) override;
    void OnAdDisplayed(const Ad::QxAdInfo& info);
    bool IsMatchAdUnitId(const std::string& id) override { return id == _adUnitId; }
    // A fixed unit has no next step to try, so a failure goes to the back-off.
    bool IsFinalRequest(const std::string&) override { return true; }
    QxAdTypeFindStrategy* NextStrategy() const { return _nextFinderStrategy; }

    static bool IsNewUserStrategyValid(QxSdk::AdType adType);

private:
    void CheckToSwitchToNextStrategy();

    QxSdk::AdType _adType;
    std::string _adUnitId;
    // Not owned; the controller keeps it alive together with this strategy.
    QxAdTypeFindStrategy* _nextFinderStrategy;
    // Called with the ending strategy first and its successor second.
    ChangeStrategy _changeStrategy;
};

}  // namespace QxSdk::AdUnitId
