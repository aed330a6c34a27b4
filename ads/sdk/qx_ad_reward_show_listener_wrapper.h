#pragma once
// Turns the SDK's events of one rewarded show into exactly one outcome for the caller: the
// reward, a close before the reward, or not ready. Only rewarded events count, so a banner load
// (which the dispatcher also hands out as a display) or an interstitial arms nothing.
#include <memory>

#include "ads/sdk/qx_ad_listeners.h"

namespace QxSdk::AdListener {

class QxAdRewardShowListenerWrapper final
    : public Interceptor::QxAdDefaultListener,
      public QxRewardedAdListener,
      public std::enable_shared_from_this<QxAdRewardShowListenerWrapper> {
public:
    static constexpr const char* waitRewardActionTag = "tag-waitReward";
    static constexpr const char* waitRewardEventTag = "tag-waitRewardEvent";

    explicit QxAdRewardShowListenerWrapper(std::shared_ptr<QxAdRewardShowListener> listener)
        : _listener(std::move(listener)) {}

    void StartWaitAdEvent();
    void OnRewardNotReady();
    void WaitAdEventAction();
    void WaitRewardedAction();

    void OnAdDisplayed(const QxAdInfo& info) override;
    void OnAdHidden(const QxAdInfo& info) override;
    void OnDisplayFailed(const QxAdInfo& info, const QxAdError& error) override;
    void OnUserRewarded(const QxAdInfo& info, const QxReward& reward) override;

    bool Done() const { return !_listener; }

private:
    void Clear();
    void CancelEventWatchdog();
    void CancelRewardWatchdog();
    void CloseBeforeRewarded();

    std::shared_ptr<QxAdRewardShowListener> _listener;
    bool hasReceivedReward = false;
    int waitAdEventCount = 0;
};

}  // namespace QxSdk::AdListener
