/*
 * Follows one rewarded show with two delayed actions run by the ad provider. StartWaitAdEvent arms
 * the first, which covers the wait for a display; OnAdDisplayed cancels it and arms the second,
 * which covers the wait for the reward. Each outcome goes through Clear, which drops the listener,
 * and an empty listener is what marks the show as done.
 */
#include "ads/sdk/qx_ad_reward_show_listener_wrapper.h"

#include "ads/sdk/qx_ad_manager.h"

namespace QxSdk::AdListener {

namespace {
constexpr float kWatchdogSeconds = 2.0f;
}

void QxAdRewardShowListenerWrapper::StartWaitAdEvent() {
    if (auto p = QxAdManager::BasicAdProvider())
        p->DispatchAfter(kWatchdogSeconds,
                         App::AdAction(this, &QxAdRewardShowListenerWrapper::WaitAdEventAction),
                         waitRewardEventTag);
}

// The first expiry arms the timer once more and the second gives up: with 2 s a round, a show
// without events is closed about 4 s after StartWaitAdEvent.
void QxAdRewardShowListenerWrapper::WaitAdEventAction() {
    // Clear takes this object off the dispatcher, which could release its last owner; hold keeps
    // it alive until the method returns.
    auto hold = shared_from_this();
    if (++waitAdEventCount > 1) {
        CloseBeforeRewarded();
        return;
    }
    StartWaitAdEvent();
}

void QxAdRewardShowListenerWrapper::WaitRewardedAction() {
    auto hold = shared_from_this();
    CloseBeforeRewarded();
}

void QxAdRewardShowListenerWrapper::OnAdDisplayed(const QxAdInfo& info) {
    if (info.AdType != AdType::Reward || Done()) return;
    if (!hasReceivedReward)
        if (auto p = QxAdManager::BasicAdProvider())
            p->DispatchAfter(kWatchdogSeconds,
                             App::AdAction(this, &QxAdRewardShowListenerWrapper::WaitRewardedAction),
                             waitRewardActionTag);
    CancelEventWatchdog();
}

void QxAdRewardShowListenerWrapper::OnAdHidden(const QxAdInfo& info) {
    if (info.AdType != AdType::Reward) return;
    CancelEventWatchdog();
}

void QxAdRewardShowListenerWrapper::OnDisplayFailed(const QxAdInfo& info, const QxAdError&) {
    if (info.AdType != AdType::Reward || Done()) return;
    auto hold = shared_from_this();
    CancelEventWatchdog();
    CloseBeforeRewarded();
}

void QxAdRewardShowListenerWrapper::OnUserRewarded(const QxAdInfo& info, const QxReward&) {
    if (info.AdType != AdType::Reward) return;
    auto hold = shared_from_this();
    CancelEventWatchdog();
    CancelRewardWatchdog();
    if (hasReceivedReward || Done()) return;
    // Copied because Clear resets _listener. Clear runs before the callback, so an event raised
    // from inside it finds Done() true and can't report a second outcome.
    auto listener = _listener;
    hasReceivedReward = true;
    Clear();
    listener->OnRewardedReceived();
}

void QxAdRewardShowListenerWrapper::OnRewardNotReady() {
    auto hold = shared_from_this();
    auto listener = _listener;
    Clear();
    if (listener) listener->OnRewardNotReady();
}

void QxAdRewardShowListenerWrapper::CloseBeforeRewarded() {
    auto listener = _listener;
    Clear();
    if (listener) listener->OnRewardCloseBeforeRewarded();
}

void QxAdRewardShowListenerWrapper::Clear() {
    if (auto d = QxAdManager::Dispatcher()) {
        d->RemoveQxAdListener(this);
        d->RemoveQxRewardedAdListener(this);
    }
    CancelEventWatchdog();
    CancelRewardWatchdog();
    _listener.reset();
}

void QxAdRewardShowListenerWrapper::CancelEventWatchdog() {
    // The action is built anew from the same object, method and tag as in StartWaitAdEvent, so the
    // two places must change together.
    if (auto p = QxAdManager::BasicAdProvider())
        p->CancelDispatchByTag(App::AdAction(this, &QxAdRewardShowListenerWrapper::WaitAdEventAction),
                               waitRewardEventTag);
}

void QxAdRewardShowListenerWrapper::CancelRewardWatchdog() {
    if (auto p = QxAdManager::BasicAdProvider())
        p->CancelDispatchByTag(App::AdAction(this, &QxAdRewardShowListenerWrapper::WaitRewardedAction),
                               waitRewardActionTag);
}

}  // namespace QxSdk::AdListener
