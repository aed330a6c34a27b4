/*
 * Six abstract interfaces split the ad events by topic, so a class can implement just the ones it
 * needs and inherit several at once. Each method hands over its records by const reference, and
 * each interface has a virtual destructor so that an object may be deleted through it. The reward
 * show interface stands apart from these: it belongs to one ShowRewarded call and is not
 * registered for the whole session. Two ready-made classes give empty bodies, one for the main ad
 * events alone and one for all six topics.
 */
#pragma once
// The listener interfaces through which the ad layer and the game hear of ad events, the
// do-nothing listener that classes caring for a few events derive from, and the log listener.
#include <string>

#include "ads/sdk/ad_type.h"
#include "ads/sdk/qx_ad_records.h"

namespace QxSdk::AdListener {

using QxSdk::Ad::QxAdError;
using QxSdk::Ad::QxAdInfo;
using QxSdk::Ad::QxReward;

class QxAdListener {
public:
    virtual ~QxAdListener() = default;
    virtual void OnAdLoaded(const QxAdInfo& info) = 0;
    virtual void OnAdDisplayed(const QxAdInfo& info) = 0;
    virtual void OnAdHidden(const QxAdInfo& info) = 0;
    virtual void OnAdClick(const QxAdInfo& info) = 0;
    // No QxAdInfo is passed here, unlike in OnDisplayFailed, because a failed load has no ad to
    // describe. The unit and format are found in the error record.
    virtual void OnAdLoadFailed(const std::string& message, const QxAdError& error) = 0;
    virtual void OnDisplayFailed(const QxAdInfo& info, const QxAdError& error) = 0;
};

class QxAdRequestStartedListener {
public:
    virtual ~QxAdRequestStartedListener() = default;
    // Takes the unit id and format directly, since at request time there is no ad from which a
    // QxAdInfo could be filled.
    virtual void onAdRequestStarted(const std::string& adUnitId, AdType adType) = 0;
};

class QxAdRevenueListener {
public:
    virtual ~QxAdRevenueListener() = default;
    virtual void onAdRevenuePaid(const QxAdInfo& info) = 0;
};

class QxAdViewListener {
public:
    virtual ~QxAdViewListener() = default;
    virtual void OnAdExpanded(const QxAdInfo& info) = 0;
    virtual void OnAdCollapsed(const QxAdInfo& info) = 0;
};

class QxRewardedAdListener {
public:
    virtual ~QxRewardedAdListener() = default;
    virtual void OnUserRewarded(const QxAdInfo& info, const QxReward& reward) = 0;
};

class QxAdWillShowListener {
public:
    virtual ~QxAdWillShowListener() = default;
    virtual void OnAdWillShow(AdType adType, const std::string& adPlacement) = 0;
};

// The caller's side of one rewarded show: exactly one of the three is heard.
class QxAdRewardShowListener {
public:
    virtual ~QxAdRewardShowListener() = default;
    virtual void OnRewardNotReady() = 0;
    virtual void OnRewardedReceived() = 0;
    virtual void OnRewardCloseBeforeRewarded() = 0;
};

// Overrides every method of its six bases with an empty body, so registering it has no effect of
// its own. It is final, so a class that wants only some of the events must derive from the
// interfaces or from QxAdDefaultListener.
class QxAdListenerLog final : public QxAdListener,
                              public QxAdRevenueListener,
                              public QxRewardedAdListener,
                              public QxAdViewListener,
                              public QxAdRequestStartedListener,
                              public QxAdWillShowListener {
public:
    void OnAdLoaded(const QxAdInfo&) override {}
    void OnAdDisplayed(const QxAdInfo&) override {}
    void OnAdHidden(const QxAdInfo&) override {}
    void OnAdClick(const QxAdInfo&) override {}
    void OnAdLoadFailed(const std::string&, const QxAdError&) override {}
    void OnDisplayFailed(const QxAdInfo&, const QxAdError&) override {}
    void onAdRevenuePaid(const QxAdInfo&) override {}
    void OnUserRewarded(const QxAdInfo&, const QxReward&) override {}
    void OnAdExpanded(const QxAdInfo&) override {}
    void OnAdCollapsed(const QxAdInfo&) override {}
    void onAdRequestStarted(const std::string&, AdType) override {}
    void OnAdWillShow(AdType, const std::string&) override {}
};

}  // namespace QxSdk::AdListener

namespace QxSdk::Interceptor {

// A derived class overrides only the events it cares about. A new pure virtual method in
// QxAdListener needs an empty body here too, or this class and those derived from it become
// abstract.
class QxAdDefaultListener : public QxSdk::AdListener::QxAdListener {
public:
    void OnAdLoaded(const Ad::QxAdInfo&) override {}
    void OnAdDisplayed(const Ad::QxAdInfo&) override {}
    void OnAdHidden(const Ad::QxAdInfo&) override {}
    void OnAdClick(const Ad::QxAdInfo&) override {}
    void OnAdLoadFailed(const std::string&, const Ad::QxAdError&) override {}
    void OnDisplayFailed(const Ad::QxAdInfo&, const Ad::QxAdError&) override {}
};

}  // namespace QxSdk::Interceptor
