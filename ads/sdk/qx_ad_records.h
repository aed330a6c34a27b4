#pragma once
// The records in which the ad layer passes ad events around: a loaded or shown ad, a failed load
// or display, a reward.
#include <cstdint>
#include <string>

#include "ads/mediation/mediation_sdk.h"
#include "ads/sdk/ad_type.h"

namespace QxSdk::Ad {

struct QxAdInfo {
    std::string AdUnitId;
    std::string AdFormat;
    QxSdk::AdType AdType = QxSdk::AdType::Banner;
    std::string NetworkName;
    std::string NetworkPlacement;
    std::string Placement;
    std::string CreativeIdentifier;
    double Revenue = 0.0;
    std::string RevenuePrecision;
    std::string DspName;
    std::int64_t EventTime = 0;  // UTC milliseconds when the record was made
    std::string MaxCallbackId;

    static QxAdInfo ConvertFrom(const Corvane::Ads::Mediation::AdInfo& info, QxSdk::AdType adType);
    std::string ToString() const;
};

struct QxAdError {
    std::string adUnitId;
    int Code = 0;
    QxSdk::AdType AdType = QxSdk::AdType::Banner;
    std::string Message;
    int MediatedNetworkErrorCode = 0;
    std::string MediatedNetworkErrorMessage;
    std::string AdLoadFailureInfo;
    std::int64_t EventTime = 0;

    static QxAdError ConvertFrom(const Corvane::Ads::Mediation::ErrorInfo& error, const std::string& adUnitId,
                                 QxSdk::AdType adType);
    std::string ToString() const;
};

struct QxReward {
    std::string Label;
    int Amount = 0;

    bool IsValid() const { return !Label.empty() && Amount > 0; }
    std::string ToString() const { return "Reward: " + std::to_string(Amount) + " " + Label; }
};

}  // namespace QxSdk::Ad
