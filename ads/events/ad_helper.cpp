/*
 * Starts the ad-event helper, holds its settings, and turns game and app lifecycle signals into
 * event uploads. Init sets the mode and logging first, then starts the services, attaches the
 * trackers unless manual mode is on, and subscribes to foreground and background changes. Those
 * changes are counted into sessions, whose start and end drive the device-info retry, the
 * ad-return event and the session-duration event. Events are built and uploaded on the serial
 * thread, with times taken beforehand where the moment of the call matters. Ad chances are also
 * remembered by placement so they can be looked up later.
 */
#include "ads/events/ad_helper.h"

#include <atomic>
#include <mutex>

#include "ads/events/ad_event_utils.h"
#include "ads/events/ad_helper_ad_manager.h"
#include "ads/events/ad_helper_main_loom.h"
#include "ads/events/ad_trackers.h"
#include "ads/events/c_http_utils.h"
#include "ads/events/device_utils.h"
#include "ads/events/event_factory.h"
#include "ads/events/thread_switcher.h"
#include "engine/exception_text.h"
#include "engine/lifecycle.h"

namespace com::plovra::helper {

// The enum value is the index into this table, so the names must stay in the enum's order. Values
// outside 0 to 14 come back as their number, for example "15".
std::string ToString(AdChance chance) {
    static constexpr const char* names[] = {
        "bnr_bottom",       "bnr_top",       "int_levelstart",     "int_levelcomplete", "int_partcomplete",
        "int_sessionstart", "rwd_extracoin", "rwd_extrabooster",   "rwd_freecoin",      "rwd_freebooster",
        "rwd_replay",       "rwd_extrastep", "rwd_limitedfeature", "nat_bnr",           "nat_card"};
    const auto i = static_cast<std::int32_t>(chance);
    if (i < 0 || i >= static_cast<std::int32_t>(std::size(names))) return std::to_string(i);
    return names[i];
}

// An unknown placement gives an empty string, not an error.
std::string AdHelperConfigParam::GetAmazonSlotId(const std::string& placement) const {
    auto it = AmazonSlotIds.find(placement);
    return it == AmazonSlotIds.end() ? std::string() : it->second;
}

using Build = AdHelperConfigParam::AdHelperConfigParamBuild;
Build& Build::SetAppInstanceId(std::string v) {
    param_.AppInstanceId = std::move(v);
    return *this;
}
Build& Build::SetAppId(std::string v) {
    param_.AppId = std::move(v);
    return *this;
}
Build& Build::SetDatabaseName(std::string v) {
    param_.DatabaseName = std::move(v);
    return *this;
}
Build& Build::SetVerveAppName(std::string v) {
    param_.VerveAppName = std::move(v);
    return *this;
}
Build& Build::SetMintegralAppId(std::string v) {
    param_.MintegralAppId = std::move(v);
    return *this;
}
// try_emplace keeps the first slot id given for a placement; a later call with the same placement
// changes nothing.
Build& Build::AddAmazonSlotId(const std::string& placementId, const std::string& amazonSlotId) {
    param_.AmazonSlotIds.try_emplace(placementId, amazonSlotId);
    return *this;
}

namespace {

// The lock guards the configuration and the two delegates. The flags are atomic and are read
// without it.
struct HelperState {
    std::mutex lock;
    AdHelperConfigParam configParam;
    AdHelper::ParseMaxAdInfoDelegate parseCallBackId;
    AdHelper::ParseMaxAdInfoDelegate parseAdInfoId;
    std::atomic<bool> hasInit{false};
    std::atomic<bool> testMode{false};
    std::atomic<bool> manualMode{false};
};

HelperState& H() {
    static auto* state = new HelperState();
    return *state;
}

}  // namespace

void AdHelper::Init(const AdHelperConfigParam& configParam, bool useManualMode, bool testMode) {
    // The exchange lets only the first caller through, even if two threads call at once. Later
    // calls return here and their arguments are ignored. HasInit reports true from this point on,
    // before the steps below have run.
    if (H().hasInit.exchange(true)) return;
    SetTestModeEnabled(testMode);
    H().manualMode = useManualMode;
    // Reads the mode back instead of using the testMode argument, because SetTestModeEnabled may
    // have refused it. It must therefore run after that call.
    AdHelperLog::InitConsoleLogger(IsTestModeEnabled() ? AdHelperLogLevel::Debug : AdHelperLogLevel::None,
                                   true);
    SetConfigParam(configParam);
    AdHelperMainLoom::Initialize();
    AdHelperAdManager::Init();
    InitAttribution();
    CHttpUtils::Init();
    EventParamUtils::initNetworkNameToList();
    // In manual mode the five trackers are not told to attach themselves to the SDK callbacks.
    if (!useManualMode) {
        InterstitialEvent::Tracker().AutoListenMaxEvent();
        RewardedEvent::Tracker().AutoListenMaxEvent();
        BannerEvent::Tracker().AutoListenMaxEvent();
        MRecEvent::Tracker().AutoListenMaxEvent();
        AppOpenEvent::Tracker().AutoListenMaxEvent();
    }
    AdHelperCallbacks::Instance().InitAndroidLifecycleCallback();
    // Queued with a delay of two seconds. If the upload fails, the next session start tries again.
    ThreadSwitcher::RunOnSerialThread([] { AdHelperCallbacks::ReportDeviceInfo(); }, 2000);
    AdHelperLog::I("AdHelper init finish");
}

bool AdHelper::HasInit() {
    return H().hasInit;
}

bool AdHelper::IsTestModeEnabled() {
    return H().testMode;
}

// With NDEBUG defined the flag is forced to false whatever is asked for, so the debug collector
// address cannot be chosen in such a build.
void AdHelper::SetTestModeEnabled(bool on) {
#ifdef NDEBUG
    if (on) AdHelperLog::E("AdHelper test mode is not available in release builds");
    H().testMode = false;
#else
    H().testMode = on;
#endif
}

bool AdHelper::IsManualMode() {
    return H().manualMode;
}
void AdHelper::SetManualMode(bool on) {
    H().manualMode = on;
}

// Returns a copy, so the caller can read it without the lock and does not see later changes.
AdHelperConfigParam AdHelper::GetConfigParam() {
    std::lock_guard guard(H().lock);
    return H().configParam;
}

void AdHelper::SetConfigParam(const AdHelperConfigParam& param) {
    std::lock_guard guard(H().lock);
    H().configParam = param;
}

void AdHelper::SetConsoleLogLevel(AdHelperLogLevel level) {
    AdHelperLog::InitConsoleLogger(level, false);
}

void AdHelper::AddLogger(AdHelperLogLevel level, const AdHelperLog::Logger& logger) {
    AdHelperLog::AddLogger(level, logger);
}

void AdHelper::LogAdChance(AdChance adChance, const std::string& placementName,
                           const std::string& placementId, AdFormat adFormat) {
    // The time and the init state are taken on the calling thread. Read inside the task, they
    // would describe the moment the serial thread got to it instead of the moment of the chance.
    const auto eventTime = EventParamUtils::GetCurrentTimestamp();
    const bool started = HasInit();
    ThreadSwitcher::RunOnSerialThread(
        [=] {
            const auto name = ToString(adChance);
            // The chance is recorded even before Init, so a later lookup by placement finds it;
            // only the upload needs the helper to have been started.
            AdHeplerChanceUtils::RecordChance(name, placementName);
            if (!started) return;
            AdEventUtils::UploadEvent(EventFactory::BuildAdChance(EventName::ad_chance, name, placementName,
                                                                  placementId, adFormat, eventTime),
                                      nullptr);
        },
        0);
}

void AdHelper::LogSlotEvent(std::int32_t slotId, float value) {
    // Taken before queueing, so waiting on the serial thread does not shift the event's time.
    const auto eventTime = EventParamUtils::GetCurrentTimestamp();
    ThreadSwitcher::RunOnSerialThread(
        [=] { AdEventUtils::UploadEvent(EventFactory::BuildSlotEvent(slotId, value, eventTime), nullptr); },
        0);
}

void AdHelper::SetParseMaxCallBackIdDelegate(ParseMaxAdInfoDelegate d) {
    std::lock_guard guard(H().lock);
    H().parseCallBackId = std::move(d);
}
// Hands out a copy, so the caller can run the delegate without holding the lock. A delegate that
// calls back into these setters would deadlock otherwise.
AdHelper::ParseMaxAdInfoDelegate AdHelper::GetParseMaxCallBackIdDelegate() {
    std::lock_guard guard(H().lock);
    return H().parseCallBackId;
}
void AdHelper::SetParseMaxAdInfoIdDelegate(ParseMaxAdInfoDelegate d) {
    std::lock_guard guard(H().lock);
    H().parseAdInfoId = std::move(d);
}
AdHelper::ParseMaxAdInfoDelegate AdHelper::GetParseMaxAdInfoIdDelegate() {
    std::lock_guard guard(H().lock);
    return H().parseAdInfoId;
}

void AdHelper::InitAttribution() {
    AttributionUtils::GetCuid();
    AttributionUtils::LoadAppsflyerID();
    DeviceUtils::PrepareFieldsAsync();
}

// Clears only this file's helper state, which lets Init run again. The session callbacks and the
// recorded chances have their own resets.
void AdHelper::ResetForTests() {
    auto& h = H();
    h.hasInit = false;
    h.testMode = false;
    h.manualMode = false;
    std::lock_guard guard(h.lock);
    h.configParam = AdHelperConfigParam();
    h.parseCallBackId = nullptr;
    h.parseAdInfoId = nullptr;
}

struct AdHelperCallbacks::State {
    // True after a failed device-info upload, until a session start takes it up.
    std::atomic<bool> shouldReportDeviceInfo{false};
    // Time of the last session end in milliseconds, or 0 before the first one.
    std::atomic<std::int64_t> sessionEndTime{0};
    // Guards the listener and its two subscription tokens; the atomics above are used without it.
    std::mutex lock;
    std::unique_ptr<AndroidActivityLifecycleCallbacks> listener;
    engine::Lifecycle::Token foreground = 0;
    engine::Lifecycle::Token background = 0;
};

AdHelperCallbacks& AdHelperCallbacks::Instance() {
    static auto* instance = new AdHelperCallbacks();
    return *instance;
}

AdHelperCallbacks::State& AdHelperCallbacks::S() const {
    static auto* state = new State();
    return *state;
}

void AdHelperCallbacks::InitAndroidLifecycleCallback() {
    try {
        auto& s = S();
        std::lock_guard guard(s.lock);
        // A second call finds the listener and returns. Subscribing twice would count each
        // foreground change twice.
        if (s.listener) return;
        s.listener = std::make_unique<AndroidActivityLifecycleCallbacks>();
        // The subscriptions hold this raw pointer while the state owns the object, so the listener
        // must outlive them.
        auto* listener = s.listener.get();
        s.foreground =
            engine::Lifecycle::AddToForegroundListener([listener](bool) { listener->onActivityStarted(); });
        s.background =
            engine::Lifecycle::AddToBackgroundListener([listener](bool) { listener->onActivityStopped(); });
    } catch (...) {
        AdHelperLog::E("Failed to retrieve initAndroidCallback: " +
                       engine::ExceptionMessage(std::current_exception()));
    }
}

bool AdHelperCallbacks::ShouldReportDeviceDeviceInfo() const {
    return S().shouldReportDeviceInfo;
}
void AdHelperCallbacks::SetShouldReportDeviceDeviceInfo(bool on) {
    S().shouldReportDeviceInfo = on;
}

// The completion stores the opposite of the result: a failed send sets the flag for
// TryReportDeviceInfo, and a successful one clears it.
void AdHelperCallbacks::ReportDeviceInfo() {
    AdEventUtils::UploadEvent(EventFactory::BuildDeviceInfoEvent(),
                              [](bool ok) { Instance().SetShouldReportDeviceDeviceInfo(!ok); });
}

void AdHelperCallbacks::TryReportDeviceInfo() {
    // Reading and clearing in one step means that two session starts close together cannot both
    // send. If this send fails too, the flag is set again.
    if (!S().shouldReportDeviceInfo.exchange(false)) return;
    ThreadSwitcher::RunOnSerialThread([] { ReportDeviceInfo(); }, 0);
}

void AdHelperCallbacks::OnSessionStart() {
    if (AdHelperLog::CanDebugLog()) AdHelperLog::D("on onSessionStart");
    Instance().TryReportDeviceInfo();
    // Read now and passed on by value, so a session end that comes before the queued task runs
    // cannot change the pair of times being compared.
    const auto lastSessionEndTime = Instance().S().sessionEndTime.load();
    const auto sessionStartTime = EventParamUtils::GetCurrentTimestamp();
    if (!AdHelper::IsManualMode()) {
        TryReportAdReturn(lastSessionEndTime, sessionStartTime, 0);
    } else {
        // In manual mode the check first passes through the main thread and is then queued with a
        // 500 ms delay; otherwise it goes to the serial thread with no delay.
        AdHelperMainLoom::QueueOnMainThread(
            [lastSessionEndTime, sessionStartTime](std::any) {
                TryReportAdReturn(lastSessionEndTime, sessionStartTime, 500);
            },
            {});
    }
}

void AdHelperCallbacks::OnSessionEnd(double duration) {
    const auto now = EventParamUtils::GetCurrentTimestamp();
    // Stored at once and not in the serial task, because the next session start reads it and could
    // come before that task has run.
    Instance().S().sessionEndTime = now;
    if (AdHelperLog::CanDebugLog()) AdHelperLog::D("on onSessionEnd: " + std::to_string(duration));
    ThreadSwitcher::RunOnSerialThread(
        [duration, now] {
            AdEventUtils::UploadEvent(EventFactory::BuildSessionDurationEvent(duration, now), nullptr);
            RemoveRemainingClickAd();
        },
        0);
}

// Looks for a clicked ad whose click fits the gap between the last session end and this start.
// Without one, nothing is sent.
void AdHelperCallbacks::TryReportAdReturn(std::int64_t lastSessionEndTime, std::int64_t sessionStartTime,
                                          std::int64_t delayReport) {
    ThreadSwitcher::RunOnSerialThread(
        [lastSessionEndTime, sessionStartTime] {
            auto ad = AdHelperAdManager::FindClickedAd();
            if (!ad || !ad->IsReturnTimeValid(lastSessionEndTime, sessionStartTime)) return;
            // The return times go onto the ad before the record is built from it. A record whose
            // duration is not above zero is dropped.
            ad->SetAdReturnTime(lastSessionEndTime, sessionStartTime);
            auto record =
                EventFactory::BuildAdEvent(EventName::ad_return, *ad, ad->GetAdFormat(), sessionStartTime);
            if (record.event_meta().duration() > 0) AdEventUtils::UploadEvent(std::move(record), nullptr);
        },
        delayReport);
}

// Manual mode only: forgets a clicked ad once its click is more than 3000 ms old. A click 2500 ms
// before the session end is kept, so the next session start can still report the return.
void AdHelperCallbacks::RemoveRemainingClickAd() {
    if (!AdHelper::IsManualMode()) return;
    auto ad = AdHelperAdManager::FindClickedAd();
    if (ad && EventParamUtils::GetCurrentTimestamp() - ad->GetClickedTime() > 3000)
        AdHelperAdManager::RemoveClickedAd();
}

// Starting the clock here gives a stop that arrives before any start a time to measure from.
AdHelperCallbacks::AndroidActivityLifecycleCallbacks::AndroidActivityLifecycleCallbacks()
    : sessionStartedTime_(EventParamUtils::GetCurrentTimestamp()) {}

void AdHelperCallbacks::AndroidActivityLifecycleCallbacks::onActivityStarted() {
    if (AdHelperLog::CanDebugLog())
        AdHelperLog::D("Receive AndroidActivityLifecycleCallbacks onActivityStarted: " +
                       std::to_string(activityCount_));
    // Only the step up from 0 opens a session. Two starts followed by two stops take the count
    // through 1, 2, 1 and 0, which makes one session.
    if (activityCount_ == 0) {
        sessionStartedTime_ = EventParamUtils::GetCurrentTimestamp();
        OnSessionStart();
        activityCount_ = 1;
    } else {
        ++activityCount_;
    }
}

void AdHelperCallbacks::AndroidActivityLifecycleCallbacks::onActivityStopped() {
    if (AdHelperLog::CanDebugLog())
        AdHelperLog::D("Receive AndroidActivityLifecycleCallbacks onActivityStopped: " +
                       std::to_string(activityCount_));
    const auto old = activityCount_;
    // Clamped so that a stop without a start cannot push the count below zero, which would keep
    // the next start from opening a session.
    activityCount_ = std::max(old - 1, 0);
    if (old - 1 <= 0) {
        const auto now = EventParamUtils::GetCurrentTimestamp();
        // The timestamps are in milliseconds and the duration in seconds: a start at 10000 and a
        // stop at 12500 give 2.5.
        const double duration = static_cast<double>(now - sessionStartedTime_) / 1000.0;
        // Restarted here, so a further stop without a start measures only from this one and does
        // not count the same time twice.
        sessionStartedTime_ = now;
        OnSessionEnd(duration);
    }
}

void AdHelperCallbacks::ResetForTests() {
    auto& s = S();
    std::lock_guard guard(s.lock);
    if (s.listener) {
        // The subscriptions go before the listener is destroyed below, since their lambdas hold a
        // raw pointer to it.
        engine::Lifecycle::RemoveListener(s.foreground);
        engine::Lifecycle::RemoveListener(s.background);
    }
    s.listener.reset();
    s.shouldReportDeviceInfo = false;
    s.sessionEndTime = 0;
}

namespace {
struct Chances {
    std::mutex lock;
    // Maps a placement name to the name of the chance last recorded for it.
    std::map<std::string, std::string> chanceMap;
};
Chances& C() {
    static auto* chances = new Chances();
    return *chances;
}
}  // namespace

void AdHeplerChanceUtils::RecordChance(const std::string& adChanceName, const std::string& key) {
    std::lock_guard guard(C().lock);
    // The newest chance for a key replaces the earlier one; the returned flag only chooses the
    // word in the log line.
    auto [it, added] = C().chanceMap.insert_or_assign(key, adChanceName);
    (void)it;
    if (AdHelperLog::CanDebugLog())
        AdHelperLog::D(std::string("AdHeplerChanceUtils ") + (added ? "record" : "replace") + " chance " +
                       key + " : " + adChanceName);
}

// Gives an empty string when nothing was recorded for the key. The entry stays in place, so
// repeated lookups give the same chance until it is replaced.
std::string AdHeplerChanceUtils::GetAdChance(const std::string& key) {
    std::lock_guard guard(C().lock);
    auto it = C().chanceMap.find(key);
    if (it == C().chanceMap.end()) return {};
    if (AdHelperLog::CanDebugLog())
        AdHelperLog::D("AdHeplerChanceUtils find chance " + key + " : " + it->second);
    return it->second;
}

void AdHeplerChanceUtils::ResetForTests() {
    std::lock_guard guard(C().lock);
    C().chanceMap.clear();
}

}  // namespace com::plovra::helper
