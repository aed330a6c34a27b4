/*
 * Lets a test run the real ad layer in one process and decide when each callback, timer and frame
 * happens. A test builds the fixture, fills the host's configuration and preferences, and only
 * then calls Init, which hands the same host to the manager in three roles. Pump and Advance then
 * alternate SDK callbacks with engine frames, and timers fire inside those frames. What the layer
 * did is read back from the public records of the host, the reporter and the scripted SDK.
 */
#pragma once
// A host for the ad layer's tests over a running engine: timers count the engine's game time,
// routines run on a behaviour, the main-thread queue is the engine's; preferences and remote
// configuration are in memory; analytics channels record what they are sent.
#include <algorithm>
#include <any>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "ads/mediation/scripted_mediation_sdk.h"
#include "ads/sdk/ad_analysis_report.h"
#include "ads/sdk/iab_cmp_v2_data_storage.h"
#include "ads/sdk/qx_ad_manager.h"
#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/main_thread.h"
#include "engine/time.h"

namespace adtest {

using namespace QxSdk;

// Also serves as the behaviour on which the host starts its routines, so timers and routines both
// advance with the engine's frames.
class TimerRunner final : public engine::Behaviour {
public:
    struct Pending {
        double due;
        // Breaks ties: actions due at the same moment run in the order they were scheduled.
        long order;
        App::AdAction action;
        std::string tag;
    };
    void Update() override { RunDue(); }
    // Runs due actions one at a time, earliest first, and searches the list again after each,
    // because an action may schedule or cancel others and so invalidate iterators. An action
    // scheduled with no delay from within another still runs in the same call.
    void RunDue() {
        for (;;) {
            auto it =
                std::min_element(pending.begin(), pending.end(), [](const Pending& a, const Pending& b) {
                    return a.due != b.due ? a.due < b.due : a.order < b.order;
                });
            // An empty list gives end, which must be tested before the entry is read. The small
            // tolerance keeps rounding in the summed frame times from delaying an action by a
            // frame.
            if (it == pending.end() || it->due > engine::Time::GameTime() + 1e-9) return;
            // The action is copied and its entry erased before the call, so it can reschedule
            // itself without its old entry being in the way.
            auto action = it->action;
            pending.erase(it);
            action();
        }
    }
    std::vector<Pending> pending;
    long next = 0;
};

class TestHost final : public App::IBasicAdProvider, public App::IBasicPreferences, public App::IBrindex {
public:
    using Value = std::variant<bool, int, float, std::string, std::vector<int>, std::vector<std::string>>;

    explicit TestHost(TimerRunner* runner) : runner_(runner) {}

    // --- provider ---
    void QueueOnMainThread(std::function<void()> action) override {
        engine::MainThread::Post(std::move(action));
    }
    // An action has at most one pending entry: scheduling it again drops the old one and restarts
    // the delay. Asked at game time 2 with 0.5 seconds, it is due at 2.5.
    void DispatchAfter(float seconds, const App::AdAction& action, const std::string& tag) override {
        CancelDispatchByTag(action, tag);
        runner_->pending.push_back({engine::Time::GameTime() + seconds, runner_->next++, action, tag});
        // A history for the tests; entries stay here even when the action is cancelled or has run.
        dispatched.push_back({seconds, tag});
    }
    // Matches by the action alone. The tag is ignored, so cancelling under a different tag still
    // removes the entry.
    void CancelDispatchByTag(const App::AdAction& action, const std::string&) override {
        std::erase_if(runner_->pending, [&](const auto& p) { return p.action == action; });
    }
    std::optional<std::string> GetAFID() override { return afid; }
    std::string GetCUID() override { return "cuid"; }
    std::string GetCUIDType() override { return "type"; }
    std::string GetAppVer() override { return "1.2.3"; }
    std::string GetFirstLoginAppVer() override { return "1.0.0"; }
    std::string GetNetworkReachabilityType() override { return "2"; }
    std::string GetUnityGameId() override { return "unitygame"; }
    std::string GetVerveId2() override { return "com.example.game"; }
    std::string GetVerveId3() override { return ""; }
    int GetDaysAfterInstall() override { return daysAfterInstall; }
    std::string GetAttAlertStatus() override { return ""; }
    std::string GetBundleId() override { return "com.example.game"; }
    void LogFatal(const std::string& message, const std::exception_ptr&) override {
        fatals.push_back(message);
    }
    App::RoutineId StartCoroutine(engine::Routine routine) override {
        // Ids start at 1, so 0 is not handed out for a routine.
        auto id = ++lastRoutine_;
        routines_[id] = runner_->StartRoutine(std::move(routine));
        ++startedRoutines;
        return id;
    }
    void StopCoroutine(App::RoutineId id) override {
        auto it = routines_.find(id);
        // Stopping an unknown or already stopped id does nothing.
        if (it == routines_.end()) return;
        runner_->StopRoutine(it->second);
        routines_.erase(it);
    }
    // Counts routines that were started and not stopped through this host; one that ran to its own
    // end stays in the count.
    std::size_t RunningRoutines() const { return routines_.size(); }
    // The bounds are the same for every ad type, and so is the dynamic configuration below.
    std::vector<int> GetMatchCountryBoundEcpm(AdType) override { return bounds; }
    App::AdTypeDynamicConfig GetAdTypeDynamicConfig(AdType) override { return dynamicConfig; }
    void ProcessApplicationFocus(bool focus) override { focusCalls.push_back(focus); }

    // --- preferences ---
    void SetString(const std::string& k, const std::string& v) override { prefs[k] = v; }
    std::string GetString(const std::string& k, const std::string& d) override {
        return Get<std::string>(prefs, k, d);
    }
    void SetInt(const std::string& k, int v) override { prefs[k] = v; }
    int GetInt(const std::string& k, int d) override { return Get<int>(prefs, k, d); }
    void SetFloat(const std::string& k, float v) override { prefs[k] = v; }
    float GetFloat(const std::string& k, float d) override { return Get<float>(prefs, k, d); }
    bool HasKey(const std::string& k) override { return prefs.count(k) > 0; }
    void DeleteKey(const std::string& k) override { prefs.erase(k); }

    // --- remote configuration ---
    bool GetGameBoolValue(const std::string& k, bool d) override { return Get<bool>(config, k, d); }
    int GetGameIntValue(const std::string& k, int d) override { return Get<int>(config, k, d); }
    std::vector<int> GetGameIntArrayValue(const std::string& k, const std::vector<int>& d) override {
        return Get<std::vector<int>>(config, k, d);
    }
    float GetGameFloatValue(const std::string& k, float d) override { return Get<float>(config, k, d); }
    std::vector<float> GetGameFloatArrayValue(const std::string&, const std::vector<float>& d) override {
        // A Value cannot hold a list of floats, so the caller's default is the only possible
        // answer.
        return d;
    }
    std::string GetGameStringValue(const std::string& k, const std::string& d) override {
        return Get<std::string>(config, k, d);
    }
    std::vector<std::string> GetGameStringArrayValue(const std::string& k,
                                                     const std::vector<std::string>& d) override {
        return Get<std::vector<std::string>>(config, k, d);
    }

    std::map<std::string, Value> prefs;
    std::map<std::string, Value> config;
    std::optional<std::string> afid;
    int daysAfterInstall = 0;
    std::vector<int> bounds;
    App::AdTypeDynamicConfig dynamicConfig;
    std::vector<std::string> fatals;
    std::vector<bool> focusCalls;
    std::vector<std::pair<float, std::string>> dispatched;
    int startedRoutines = 0;

private:
    // The stored type must match the requested one exactly, with no conversion: an int 24 read as
    // a float gives the default, just like a missing key. A test has to store each value in the
    // type the layer asks for.
    template <class T>
    static T Get(const std::map<std::string, Value>& m, const std::string& k, const T& d) {
        auto it = m.find(k);
        if (it == m.end()) return d;
        if (auto v = std::get_if<T>(&it->second)) return *v;
        return d;
    }
    // Not owned. The runner has to outlive the host's use of it.
    TimerRunner* runner_;
    std::map<App::RoutineId, engine::RoutineHandle> routines_;
    App::RoutineId lastRoutine_ = 0;
};

struct Sent {
    std::string name;
    AdReport::ReportParams params;
};

class RecordingEsKit final : public AdReport::IESKitReporter {
public:
    void ESReport(const std::string& name, const AdReport::ReportParams& params) override {
        sent.push_back({name, params});
    }
    // A later value for the same key replaces the earlier one.
    void SetESCommonParams(const std::string& key, const AdReport::ReportValue& value) override {
        common[key] = value;
    }
    // Returns copies in sending order, so reports sent later don't disturb a result already taken.
    std::vector<Sent> Named(const std::string& name) const {
        std::vector<Sent> out;
        for (const auto& s : sent)
            if (s.name == name) out.push_back(s);
        return out;
    }
    std::vector<Sent> sent;
    std::map<std::string, AdReport::ReportValue> common;
};

// Keeps the outcomes in order of arrival, so a missing, repeated or misplaced callback shows up.
class RecordingListener final : public AdListener::QxAdRewardShowListener {
public:
    void OnRewardNotReady() override { outcomes.push_back("not_ready"); }
    void OnRewardedReceived() override { outcomes.push_back("rewarded"); }
    void OnRewardCloseBeforeRewarded() override { outcomes.push_back("closed"); }
    std::vector<std::string> outcomes;
};

// An engine, the scripted SDK and the host; `Init` starts the ad layer.
class AdLayerFixture {
public:
    AdLayerFixture() {
        // The manager's state is global, so it is cleared before this test's SDK and host are
        // connected.
        QxAdManager::ResetForTests();
        // The reader looks at the member on each call, so a test can change the purposes after
        // construction. It captures this, which is why the destructor has to remove it.
        CMP::IabCmpV2DataStorage::SetReaderForTests([this] { return purposes; });
        sdk = std::make_shared<Corvane::Ads::Mediation::ScriptedMediationSdk>();
        Corvane::Ads::Mediation::SetSdk(sdk);
        runner = engine::GameObject::Create("ad-host")->AddComponent<TimerRunner>();
        host = std::make_shared<TestHost>(runner);
        es = std::make_shared<RecordingEsKit>();
    }
    ~AdLayerFixture() {
        // The manager is reset first, while the SDK and host are still alive. Then the global
        // hooks into this fixture are taken out before its members are destroyed.
        QxAdManager::ResetForTests();
        CMP::IabCmpV2DataStorage::SetReaderForTests(nullptr);
        Corvane::Ads::Mediation::SetSdk(nullptr);
    }

    // Returned by value so that a test can adjust the settings and pass the result to Init.
    App::QxAdSdkInitConfig::Builder Builder() {
        App::QxAdSdkInitConfig::Builder b("key");
        b.SetBasicAdProvider(host).SetBasicPreferences(host).SetIBrindex(host).SetUserId("user");
        b.SetAdReporter({std::make_shared<AdReport::ESAdReporter>(es)});
        return b;
    }
    void Init() { Init(Builder()); }
    void Init(App::QxAdSdkInitConfig::Builder b) { QxAdManager::InitSdk(b.Build(), nullptr, nullptr); }

    // Delivers the SDK's callbacks and lets the queued work run.
    void Pump(int rounds = 3) {
        for (int i = 0; i < rounds; ++i) {
            // Callbacks come before the frame, so work they queue can run in the same round. What
            // that frame requests from the SDK is answered in the next round, hence several rounds
            // by default.
            sdk->Deliver();
            engine.RunFrames(1);
        }
    }
    // Game seconds pass (60 frames a second), the SDK delivering as they go.
    void Advance(double seconds) {
        // Rounded, not truncated, so a product just below a whole number doesn't lose a frame; 1.0
        // second gives 60.
        const int frames = static_cast<int>(std::lround(seconds * 60.0));
        for (int i = 0; i < frames; ++i) {
            sdk->Deliver();
            engine.RunFrames(1);
        }
    }

    // Declared first, so it exists before the constructor creates the game object and is destroyed
    // after the members that use it.
    engine::Engine engine;
    std::shared_ptr<Corvane::Ads::Mediation::ScriptedMediationSdk> sdk;
    TimerRunner* runner = nullptr;
    std::shared_ptr<TestHost> host;
    std::shared_ptr<RecordingEsKit> es;
    std::string purposes = "1111";
};

}  // namespace adtest
