#pragma once
// Takes the mediation SDK's callbacks for the three formats, turns them into the layer's records
// on the callback's thread and hands them to the registered listeners on the main thread, in
// callback order. A listener that throws is logged and the ones after it still hear the event.
#include <memory>
#include <string>
#include <vector>

#include "ads/mediation/mediation_sdk.h"
#include "ads/sdk/host_interfaces.h"
#include "ads/sdk/qx_ad_listeners.h"

namespace QxSdk::AdListener {

template <class T>
class ListenerList {
public:
    // Appends unless already present; order of first addition kept.
    void Add(const std::shared_ptr<T>& listener);
    // A removed entry is left empty while a dispatch runs, so no later listener is skipped.
    void Remove(const T* listener);
    bool Contains(const T* listener) const;
    std::size_t Count() const;
    template <class Call>
    void Dispatch(const Call& call, const char* what);

private:
    std::vector<std::shared_ptr<T>> entries_;
    int dispatching_ = 0;
};

class QxAdListenerDispatcher {
public:
    QxAdListenerDispatcher();
    ~QxAdListenerDispatcher();
    QxAdListenerDispatcher(const QxAdListenerDispatcher&) = delete;
    QxAdListenerDispatcher& operator=(const QxAdListenerDispatcher&) = delete;

    void AddQxAdListener(const std::shared_ptr<QxAdListener>& l) { lists_->ad.Add(l); }
    void AddQxAdWillShowListener(const std::shared_ptr<QxAdWillShowListener>& l) { lists_->willShow.Add(l); }
    void AddQxRevenueListener(const std::shared_ptr<QxAdRevenueListener>& l) { lists_->revenue.Add(l); }
    void AddQxRequestStartedListener(const std::shared_ptr<QxAdRequestStartedListener>& l) {
        lists_->requestStarted.Add(l);
    }
    void AddQxRewardedAdListener(const std::shared_ptr<QxRewardedAdListener>& l) { lists_->rewarded.Add(l); }
    void RemoveQxAdListener(const QxAdListener* l) { lists_->ad.Remove(l); }
    void RemoveQxAdWillShowListener(const QxAdWillShowListener* l) { lists_->willShow.Remove(l); }
    void RemoveQxAdRequestStartedListener(const QxAdRequestStartedListener* l) {
        lists_->requestStarted.Remove(l);
    }
    void RemoveQxRevenueListener(const QxAdRevenueListener* l) { lists_->revenue.Remove(l); }
    void RemoveQxRewardedAdListener(const QxRewardedAdListener* l) { lists_->rewarded.Remove(l); }

    bool HasQxAdListener(const QxAdListener* l) const { return lists_->ad.Contains(l); }
    bool HasQxRewardedAdListener(const QxRewardedAdListener* l) const { return lists_->rewarded.Contains(l); }
    std::size_t QxAdListenerCount() const { return lists_->ad.Count(); }

    // Queued to the will-show listeners; they hear it in a later frame.
    void OnAdWillShow(AdType adType, const std::string& adPlacement);

private:
    struct Lists {
        ListenerList<QxAdListener> ad;
        ListenerList<QxAdWillShowListener> willShow;
        ListenerList<QxAdRevenueListener> revenue;
        ListenerList<QxAdRequestStartedListener> requestStarted;
        ListenerList<QxRewardedAdListener> rewarded;
    };
    // Queues a dispatch to the main thread; a dispatch after the dispatcher went does nothing.
    struct Queuer {
        std::shared_ptr<App::IBasicAdProvider> provider;
        std::weak_ptr<Lists> lists;
        template <class Call>
        void operator()(Call call) const {
            if (!provider) return;
            provider->QueueOnMainThread([lists = lists, call = std::move(call)] {
                if (auto l = lists.lock()) call(*l);
            });
        }
    };
    template <class Call>
    void QueueAd(Call call);
    void Subscribe();

    // Read on the SDK's threads: fixed at construction.
    const std::shared_ptr<App::IBasicAdProvider> provider_;
    std::shared_ptr<Lists> lists_;
    std::vector<std::function<void()>> unsubscribe_;
};

}  // namespace QxSdk::AdListener
