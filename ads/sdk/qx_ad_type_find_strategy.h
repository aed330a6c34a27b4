#pragma once
// A format's unit strategy: which unit to load now, which loaded unit to show, and how it learns
// from loads and failures.
#include <string>

#include "ads/sdk/ad_type.h"
#include "ads/sdk/qx_ad_records.h"

namespace QxSdk::AdUnitId {

class QxAdTypeFindStrategy {
public:
    virtual ~QxAdTypeFindStrategy() = default;
    virtual std::string StrategyName() = 0;
    virtual std::string ClassName() const = 0;
    virtual std::string GetUnitId() = 0;
    virtual bool GetReadyUnitID(std::string& adUnitId) = 0;
    virtual bool IsReady() = 0;
    virtual void OnAdLoaded(const Ad::QxAdInfo& info) = 0;
    virtual void OnAdLoadFailed(const Ad::QxAdError& error) = 0;
    virtual bool IsMatchAdUnitId(const std::string& adUnitId) = 0;
    virtual bool IsFinalRequest(const std::string& adUnitId) = 0;
};

class IQxAlternateLoadedListener {
public:
    virtual ~IQxAlternateLoadedListener() = default;
    virtual void OnAlternateSuccess(const Ad::QxAdInfo& info) = 0;
};

// The mediation SDK's ready answer for a unit: the interstitial or the rewarded query.
bool SdkUnitReady(AdType adType, const std::string& adUnitId);

// One fixed unit.
class QxAdTypeCommonFinderStrategy final : public QxAdTypeFindStrategy {
public:
    QxAdTypeCommonFinderStrategy(std::string adUnitId, AdType adType)
        : _adUnitID(std::move(adUnitId)), _adType(adType) {}
    std::string StrategyName() override { return "Common"; }
    std::string ClassName() const override { return "QxAdTypeCommonFinderStrategy"; }
    std::string GetUnitId() override { return _adUnitID; }
    bool GetReadyUnitID(std::string& adUnitId) override {
        adUnitId = _adUnitID;
        return IsReady();
    }
    bool IsReady() override { return SdkUnitReady(_adType, _adUnitID); }
    void OnAdLoaded(const Ad::QxAdInfo&) override {}
    void OnAdLoadFailed(const Ad::QxAdError&) override {}
    bool IsMatchAdUnitId(const std::string& adUnitId) override { return adUnitId == _adUnitID; }
    bool IsFinalRequest(const std::string&) override { return true; }

private:
    const std::string _adUnitID;
    const AdType _adType;
};

}  // namespace QxSdk::AdUnitId
