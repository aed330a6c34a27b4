/*
 * Carries ad events from the mediation SDK to the listener lists. Subscribe hooks the SDK's
 * events; a hooked callback builds its records at once and queues a closure, which later
 * dispatches to one list. Queued closures hold the lists weakly, so events still waiting when the
 * dispatcher goes are dropped. The provider is read once, at construction, so QxAdManager must
 * have it by then: without one, events are discarded.
 */
#include "ads/sdk/qx_ad_listener_dispatcher.h"

#include <algorithm>
#include <exception>

#include "ads/sdk/qx_ad_manager.h"
#include "ads/sdk/qx_ad_utils.h"

namespace QxSdk::AdListener {

namespace Mediation = Corvane::Ads::Mediation;
using Ad::QxAdError;
using Ad::QxAdInfo;
using Ad::QxReward;

template <class T>
void ListenerList<T>::Add(const std::shared_ptr<T>& listener) {
    // An empty entry stands for a removed listener, so null is refused; a duplicate would hear
    // each event twice.
    if (!listener || Contains(listener.get())) return;
    entries_.push_back(listener);
}

template <class T>
void ListenerList<T>::Remove(const T* listener) {
    for (auto& e : entries_)
        if (e.get() == listener) e.reset();
    // Erasing during a dispatch would shift entries under its index: with entry 0 removed while it
    // is being called, entry 1 would move to 0 and the loop would go on to 1, past it. Dispatch
    // does the erasing itself when it ends.
    if (dispatching_ == 0) std::erase(entries_, nullptr);
}

template <class T>
bool ListenerList<T>::Contains(const T* listener) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) { return e.get() == listener; });
}

template <class T>
std::size_t ListenerList<T>::Count() const {
    // Entries emptied during a dispatch are still in the vector, so its size would count too many.
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e; }));
}

template <class T>
template <class Call>
void ListenerList<T>::Dispatch(const Call& call, const char* what) {
    // A depth, not a flag: a listener may set off another dispatch of the same list, and only the
    // outermost one may erase entries.
    ++dispatching_;
    // The length is read at every step, so listeners added meanwhile are reached.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // Holding a copy keeps the listener alive if it removes itself during the call, and stays
        // valid if an addition reallocates the vector.
        std::shared_ptr<T> listener = entries_[i];
        if (!listener) continue;
        // An exception leaving the loop here would keep dispatching_ raised, and emptied entries
        // would never be erased again.
        try {
            call(*listener);
        } catch (...) {
            QxSdk::AdLogger::LogFatal(std::string("ad listener failed on ") + what, std::current_exception());
        }
    }
    if (--dispatching_ == 0) std::erase(entries_, nullptr);
}

// The member bodies are not in the header, so each list type is instantiated here for other
// callers. Dispatch is a template of its own and is not covered: it can be called only where its
// body is visible.
template class ListenerList<QxAdListener>;
template class ListenerList<QxAdWillShowListener>;
template class ListenerList<QxAdRevenueListener>;
template class ListenerList<QxAdRequestStartedListener>;
template class ListenerList<QxRewardedAdListener>;

QxAdListenerDispatcher::QxAdListenerDispatcher()
    : provider_(QxAdManager::BasicAdProvider()), lists_(std::make_shared<Lists>()) {
    Subscribe();
    // One object joins all five lists, first in each, so it hears an event before any listener
    // added later. After construction the lists are what keeps it alive.
    auto log = std::make_shared<QxAdListenerLog>();
    AddQxAdListener(log);
    AddQxRevenueListener(log);
    AddQxRewardedAdListener(log);
    AddQxAdWillShowListener(log);
    AddQxRequestStartedListener(log);
}

QxAdListenerDispatcher::~QxAdListenerDispatcher() {
    // Unhooks the callbacks before the members are released. A callback already running has its
    // own copies, and what it queues does nothing once the lists are gone.
    for (auto& u : unsubscribe_) u();
}

template <class Call>
void QxAdListenerDispatcher::QueueAd(Call call) {
    // Uses the same kind of Queuer as the SDK callbacks, so a will-show shares one queue order
    // with their events.
    Queuer{provider_, lists_}(std::move(call));
}

void QxAdListenerDispatcher::OnAdWillShow(AdType adType, const std::string& adPlacement) {
    QueueAd([adType, adPlacement](Lists& l) {
        l.willShow.Dispatch([&](QxAdWillShowListener& x) { x.OnAdWillShow(adType, adPlacement); },
                            "OnAdWillShow");
    });
}

namespace {

template <class Event, class Listener>
void Hook(Event& event, std::vector<std::function<void()>>& unsubscribe, Listener listener) {
    auto token = event.Add(std::move(listener));
    // Holds a reference to the event, so the SDK's event objects must live until the destructor
    // has run this.
    unsubscribe.push_back([&event, token] { event.Remove(token); });
}

}  // namespace

void QxAdListenerDispatcher::Subscribe() {
    auto& events = Mediation::Sdk().Events();
    auto& u = unsubscribe_;
    // The SDK's threads may still be inside a callback while the dispatcher goes: the callbacks
    // hold what they need themselves, never the dispatcher.
    const Queuer QueueAd{provider_, lists_};
    using Info = Mediation::AdInfo;
    using Error = Mediation::ErrorInfo;

    auto loaded = [QueueAd](AdType type) {
        return [QueueAd, type](const std::string&, const Info& sdkInfo) {
            // Converted before queuing, because the closure runs in a later frame, when the
            // sdkInfo reference may no longer be valid.
            auto info = QxAdInfo::ConvertFrom(sdkInfo, type);
            QueueAd([info](Lists& l) {
                l.ad.Dispatch([&](QxAdListener& x) { x.OnAdLoaded(info); }, "OnAdLoaded");
            });
        };
    };
    auto loadFailed = [QueueAd](AdType type) {
        return [QueueAd, type](const std::string& unit, const Error& sdkError) {
            // The error conversion takes the unit id as a separate argument; the info conversion
            // needs only the SDK's info and the format.
            auto error = QxAdError::ConvertFrom(sdkError, unit, type);
            auto message = sdkError.Message;
            QueueAd([error, message](Lists& l) {
                l.ad.Dispatch([&](QxAdListener& x) { x.OnAdLoadFailed(message, error); }, "OnAdLoadFailed");
            });
        };
    };
    auto clicked = [QueueAd](AdType type) {
        return [QueueAd, type](const std::string&, const Info& sdkInfo) {
            auto info = QxAdInfo::ConvertFrom(sdkInfo, type);
            QueueAd([info](Lists& l) {
                l.ad.Dispatch([&](QxAdListener& x) { x.OnAdClick(info); }, "OnAdClick");
            });
        };
    };
    auto revenue = [QueueAd](AdType type) {
        return [QueueAd, type](const std::string&, const Info& sdkInfo) {
            auto info = QxAdInfo::ConvertFrom(sdkInfo, type);
            QueueAd([info](Lists& l) {
                // Revenue has a list of its own: a listener registered only with AddQxAdListener
                // does not hear it.
                l.revenue.Dispatch([&](QxAdRevenueListener& x) { x.onAdRevenuePaid(info); },
                                   "onAdRevenuePaid");
            });
        };
    };
    auto displayed = [QueueAd](AdType type) {
        return [QueueAd, type](const std::string&, const Info& sdkInfo) {
            auto info = QxAdInfo::ConvertFrom(sdkInfo, type);
            QueueAd([info](Lists& l) {
                l.ad.Dispatch([&](QxAdListener& x) { x.OnAdDisplayed(info); }, "OnAdDisplayed");
            });
        };
    };
    auto hidden = [QueueAd](AdType type) {
        return [QueueAd, type](const std::string&, const Info& sdkInfo) {
            auto info = QxAdInfo::ConvertFrom(sdkInfo, type);
            QueueAd([info](Lists& l) {
                l.ad.Dispatch([&](QxAdListener& x) { x.OnAdHidden(info); }, "OnAdHidden");
            });
        };
    };
    auto displayFailed = [QueueAd](AdType type) {
        return [QueueAd, type](const std::string& unit, const Error& sdkError, const Info& sdkInfo) {
            auto error = QxAdError::ConvertFrom(sdkError, unit, type);
            auto info = QxAdInfo::ConvertFrom(sdkInfo, type);
            QueueAd([info, error](Lists& l) {
                l.ad.Dispatch([&](QxAdListener& x) { x.OnDisplayFailed(info, error); }, "OnDisplayFailed");
            });
        };
    };

    // A banner load is also its display: two events, each with its own record.
    Hook(events.Banner.OnAdLoaded, u, [QueueAd](const std::string& unit, const Info& sdkInfo) {
        auto info = QxAdInfo::ConvertFrom(sdkInfo, AdType::Banner);
        // Queued as two calls, load first, so the whole list has heard the load before anyone
        // hears the display.
        QueueAd(
            [info](Lists& l) { l.ad.Dispatch([&](QxAdListener& x) { x.OnAdLoaded(info); }, "OnAdLoaded"); });
        auto shown = QxAdInfo::ConvertFrom(sdkInfo, AdType::Banner);
        QueueAd([shown](Lists& l) {
            l.ad.Dispatch([&](QxAdListener& x) { x.OnAdDisplayed(shown); }, "OnAdDisplayed");
        });
        (void)unit;
    });
    Hook(events.Banner.OnAdLoadFailed, u, loadFailed(AdType::Banner));
    Hook(events.Banner.OnAdClicked, u, clicked(AdType::Banner));
    Hook(events.Banner.OnAdRevenuePaid, u, revenue(AdType::Banner));
    // Expanding and collapsing have empty handlers and reach no listener.
    Hook(events.Banner.OnAdExpanded, u, [](const std::string&, const Info&) {});
    Hook(events.Banner.OnAdCollapsed, u, [](const std::string&, const Info&) {});

    Hook(events.Interstitial.OnAdLoaded, u, loaded(AdType::Interstitial));
    Hook(events.Interstitial.OnAdLoadFailed, u, loadFailed(AdType::Interstitial));
    Hook(events.Interstitial.OnAdClicked, u, clicked(AdType::Interstitial));
    Hook(events.Interstitial.OnAdRevenuePaid, u, revenue(AdType::Interstitial));
    // For full-screen formats the display comes from the SDK's own event, not from the load as
    // with banners.
    Hook(events.Interstitial.OnAdDisplayed, u, displayed(AdType::Interstitial));
    Hook(events.Interstitial.OnAdHidden, u, hidden(AdType::Interstitial));
    Hook(events.Interstitial.OnAdDisplayFailed, u, displayFailed(AdType::Interstitial));

    Hook(events.Rewarded.OnAdLoaded, u, loaded(AdType::Reward));
    Hook(events.Rewarded.OnAdLoadFailed, u, loadFailed(AdType::Reward));
    Hook(events.Rewarded.OnAdClicked, u, clicked(AdType::Reward));
    Hook(events.Rewarded.OnAdRevenuePaid, u, revenue(AdType::Reward));
    Hook(events.Rewarded.OnAdDisplayed, u, displayed(AdType::Reward));
    Hook(events.Rewarded.OnAdHidden, u, hidden(AdType::Reward));
    Hook(events.Rewarded.OnAdDisplayFailed, u, displayFailed(AdType::Reward));
    Hook(events.Rewarded.OnAdReceivedReward, u,
         [QueueAd](const std::string&, const Mediation::Reward& sdkReward, const Info& sdkInfo) {
             auto info = QxAdInfo::ConvertFrom(sdkInfo, AdType::Reward);
             QxReward reward{sdkReward.Label, sdkReward.Amount};
             // The reward and the hide are separate queued events; listeners get them in whichever
             // order the SDK raised them, so neither may be taken as proof of the other.
             QueueAd([info, reward](Lists& l) {
                 l.rewarded.Dispatch([&](QxRewardedAdListener& x) { x.OnUserRewarded(info, reward); },
                                     "OnUserRewarded");
             });
         });
}

}  // namespace QxSdk::AdListener
