/*
 * Plays back scripted ad answers on the main thread and reports them to the game from a second
 * thread. A load request takes its answer from the parsed script and waits in pending_ until its
 * latency has passed; the per-frame Tick then turns it into a ready ad, a banner update or a
 * failure. Showing a full-screen ad uses up the ready entry, and the same Tick drives its
 * countdown and forced end. Reports travel through Emit as closures with their own copies of the
 * ad data. mutex_ guards just the callback queue and its flags, so everything else belongs to the
 * main thread.
 */
#include "ads/mediation/local_ad_network.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/app_paths.h"
#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/lifecycle.h"
#include "engine/log.h"
#include "engine/platform/preferences.h"
#include "engine/read_file.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/sorting_layers.h"
#include "engine/ui/text.h"
#include "engine/ui/view/view_asset.h"

namespace Corvane::Ads::Mediation {

// Steps the network once a frame; it survives scene changes.
class LocalAdNetworkRunner final : public engine::Behaviour {
public:
    // Not owned. EnsureRunner sets it and the network's destructor clears it, because this object
    // can outlive the network.
    LocalAdNetwork* network = nullptr;
    void Update() override {
        if (network) network->Tick();
    }
};

namespace {

using Json = nlohmann::json;

// Reads over a copy of base, so a field the script leaves out keeps base's value: with a default
// ecpm of 2, a unit load of {"fill": false} becomes a failed load with ecpm 2. Either a complete,
// checked load comes back or LocalAdNetworkScriptError is thrown with `where` in front.
LocalAdScript::Load ReadLoad(const Json& j, const LocalAdScript::Load& base, const std::string& where) {
    if (!j.is_object()) throw LocalAdNetworkScriptError(where + ": a load is an object");
    LocalAdScript::Load l = base;
    try {
        if (j.contains("fill")) l.Fill = j.at("fill").get<bool>();
        if (j.contains("error")) l.ErrorCode = j.at("error").get<int>();
        if (j.contains("ecpm")) l.Ecpm = j.at("ecpm").get<double>();
        if (j.contains("network")) l.Network = j.at("network").get<std::string>();
        if (j.contains("waterfall")) l.Waterfall = j.at("waterfall").get<std::string>();
        if (j.contains("latency_ms")) l.LatencyMillis = j.at("latency_ms").get<std::int64_t>();
    } catch (const Json::exception&) {
        throw LocalAdNetworkScriptError(where + ": a field has the wrong type");
    }
    // Zero is accepted and makes the load due at the next Tick; the upper bound is one minute.
    if (l.LatencyMillis < 0 || l.LatencyMillis > 60'000)
        throw LocalAdNetworkScriptError(where + ": latency_ms out of range");
    // The finite test is needed beside the sign test because a NaN compares false with everything
    // and would pass `< 0`.
    if (!std::isfinite(l.Ecpm) || l.Ecpm < 0)
        throw LocalAdNetworkScriptError(where + ": ecpm must be 0 or more");
    return l;
}

// Goes down one child name per step. A null root or a missing name gives null, so callers may pass
// a view that is already gone.
engine::GameObject* Child(engine::GameObject* root, std::initializer_list<const char*> path) {
    auto* at = root;
    for (const char* name : path) {
        if (!at) return nullptr;
        at = at->FindChild(name);
    }
    return at;
}

// A view without the named object, or with no Text on it, is left as it is; a changed layout loses
// the label but the ad still runs.
void SetText(engine::GameObject* root, std::initializer_list<const char*> path, const std::string& text) {
    if (auto* o = Child(root, path))
        if (auto* t = o->GetComponent<engine::ui::Text>()) t->SetText(text);
}

engine::ui::Button* ButtonAt(engine::GameObject* root, std::initializer_list<const char*> path) {
    auto* o = Child(root, path);
    return o ? o->GetComponent<engine::ui::Button>() : nullptr;
}

// The network's screens stand for the SDK's own windows, which cover the whole app, popups
// included: they sort on a layer of their own above every layer the game names, and the game may
// set its layers after a screen is up.
void KeepNetworkLayerOnTop() {
    const auto& layers = engine::ui::SortingLayerNames();
    // Tick comes here every frame, so the usual case, our layer already last, leaves before the
    // list is copied.
    if (!layers.empty() && layers.back() == LocalAdNetwork::kSortingLayer) return;
    auto names = layers;
    // Removed before it is appended, so the name occurs once: A, LocalAdNetwork, B becomes A, B,
    // LocalAdNetwork.
    std::erase(names, std::string(LocalAdNetwork::kSortingLayer));
    names.push_back(LocalAdNetwork::kSortingLayer);
    engine::ui::Canvas::SetSortingLayers(std::move(names));
}

engine::GameObject* MakeView(const char* file) {
    auto asset =
        engine::view::ViewAsset::Load(engine::AppPaths::ContentPath() / "Ads" / "LocalAdNetwork" / file);
    auto* root = asset->Instantiate(nullptr);
    // Without this a scene change during an ad would take the screen away while showing_ still
    // holds the ad and game time stands still.
    root->DontDestroyOnLoad();
    if (auto* canvas = root->GetComponent<engine::ui::Canvas>())
        canvas->SetSortingLayerName(LocalAdNetwork::kSortingLayer);
    KeepNetworkLayerOnTop();
    return root;
}

const char* FormatText(bool rewarded) {
    return rewarded ? "Rewarded ad" : "Interstitial ad";
}

}  // namespace

// Keys that are absent keep the defaults of the struct, and unknown keys are ignored. `source`
// serves only to name the origin in error messages.
LocalAdScript LocalAdScript::Parse(const std::string& text, const std::string& source) {
    Json j;
    try {
        j = Json::parse(text);
    } catch (const Json::exception&) {
        throw LocalAdNetworkScriptError(source + ": not a JSON text");
    }
    if (!j.is_object()) throw LocalAdNetworkScriptError(source + ": the script is an object");
    LocalAdScript s;
    try {
        if (j.contains("country")) s.Country = j.at("country").get<std::string>();
        // The switch is a text compared exactly: "True" turns it on, "true" leaves it off, and a
        // JSON boolean raises the type error below.
        if (j.contains("consent_flow_enabled"))
            s.ConsentFlowEnabled = j.at("consent_flow_enabled").get<std::string>() == "True";
    } catch (const Json::exception&) {
        throw LocalAdNetworkScriptError(source + ": \"country\" and \"consent_flow_enabled\" are texts");
    }
    // Must be read before the units, since each unit load starts as a copy of the default.
    if (j.contains("default")) s.Default = ReadLoad(j.at("default"), s.Default, source + " default");
    if (j.contains("units")) {
        if (!j.at("units").is_object()) throw LocalAdNetworkScriptError(source + ": \"units\" is an object");
        for (const auto& [unit, loads] : j.at("units").items()) {
            auto& list = s.Units[unit];
            const std::string where = source + " unit " + unit;
            // A unit gives either a list of answers or one object, which counts as a list of one.
            // An empty list is allowed; NextLoad then answers with the default from the first load
            // on.
            if (loads.is_array()) {
                for (const auto& l : loads) list.push_back(ReadLoad(l, s.Default, where));
            } else {
                list.push_back(ReadLoad(loads, s.Default, where));
            }
        }
    }
    return s;
}

LocalAdScript LocalAdScript::Read(const std::filesystem::path& file) {
    const std::optional<std::string> text = engine::ReadWholeFile(file);
    if (!text) throw LocalAdNetworkScriptError(file.string() + ": cannot be read");
    return Parse(*text, file.string());
}

std::filesystem::path LocalAdScript::PackagedFile() {
    return engine::AppPaths::ContentPath() / "Ads" / "LocalAdNetwork" / "local_ad_network.json";
}

LocalAdNetwork::LocalAdNetwork(LocalAdScript script) : script_(std::move(script)) {
    // Started in the body, when the mutex, the queue and the flags are already constructed,
    // because the loop uses them at once.
    thread_ = std::thread([this] { CallbackLoop(); });
}

// Callbacks still queued are run before join returns, since the loop ends only on an empty queue.
// The destroying thread must therefore hold no lock that a handler needs.
LocalAdNetwork::~LocalAdNetwork() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
    // The runner's game object stays in the scene; with the pointer cleared its later updates do
    // nothing.
    if (runner_) runner_->network = nullptr;
}

// Returns at once; the call runs later on the network's thread. One queue and one thread keep
// calls in the order they were emitted, which the reward and hidden reports rely on. Closures must
// copy any ad state they need, as the main thread goes on changing it.
void LocalAdNetwork::Emit(std::function<void()> call) {
    {
        std::lock_guard lock(mutex_);
        callbacks_.push_back(std::move(call));
    }
    wake_.notify_one();
}

void LocalAdNetwork::CallbackLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // The condition is tested before sleeping, so a call queued or a stop requested before the
        // wait began is not missed.
        wake_.wait(lock, [this] { return stopping_ || !callbacks_.empty(); });
        if (callbacks_.empty() && stopping_) return;
        auto call = std::move(callbacks_.front());
        callbacks_.pop_front();
        // Covers the time when the queue is empty but the last call is still running; without it
        // WaitForCallbacks could return too early.
        busy_ = true;
        // The lock is released during the call so that a handler may itself cause an Emit, and so
        // that a slow handler does not hold up the main thread.
        lock.unlock();
        call();
        lock.lock();
        busy_ = false;
        if (callbacks_.empty()) idle_.notify_all();
    }
}

// Must not be called from a callback: busy_ stays true until that callback returns, so the wait
// would never end.
void LocalAdNetwork::WaitForCallbacks() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return callbacks_.empty() && !busy_; });
}

double LocalAdNetwork::Now() const {
    return engine::Time::RealtimeSinceStartup();
}

// Loads, banner refreshes and countdowns advance only through the runner's updates, so the entry
// points that start such work call this first.
void LocalAdNetwork::EnsureRunner() {
    if (runner_) return;
    auto* holder = engine::GameObject::Create("LocalAdNetwork");
    holder->DontDestroyOnLoad();
    auto* runner = holder->AddComponent<LocalAdNetworkRunner>();
    runner->network = this;
    runner_ = runner;
}

bool LocalAdNetwork::IsInitialized() const {
    return initialized_;
}

void LocalAdNetwork::InitializeSdk() {
    EnsureRunner();
    std::string purposes;
    // A stored value of another type counts as no value: purposes stays empty and the form may be
    // shown.
    try {
        purposes = engine::Preferences::EngineStore().GetString(kPurposeConsentsKey, "");
    } catch (const engine::PreferenceTypeError&) {
    }
    // Both the script and the host must allow the form, and no choice may be stored.
    // Initialization then waits for the player: CompleteInit runs from ChooseConsent, and
    // IsInitialized stays false until then.
    if (script_.ConsentFlowEnabled && hostConsentFlow_ && purposes.empty()) {
        ShowConsentForm([this] { CompleteInit(); });
        return;
    }
    CompleteInit();
}

void LocalAdNetwork::SetExtraParameter(const std::string& key, const std::string& value) {
    // InitializeSdk reads this flag once, so it has to be set before that call. Anything but the
    // exact text "True" turns the form off.
    if (key == "consent_flow_enabled") hostConsentFlow_ = value == "True";
}

void LocalAdNetwork::CompleteInit() {
    // Set before the report is queued, so a handler of OnSdkInitialized already finds
    // IsInitialized true.
    initialized_ = true;
    const SdkConfiguration config{script_.Country};
    Emit([this, config] { Events().OnSdkInitialized(config); });
}

void LocalAdNetwork::ShowConsentFlow(std::function<void()> done) {
    EnsureRunner();
    // Opens the form even when a choice is stored. ChooseConsent runs its handler on the main
    // thread, so this wrapper hands `done` on to the network's thread.
    ShowConsentForm([this, done = std::move(done)] {
        if (done) Emit(done);
    });
}

void LocalAdNetwork::ShowConsentForm(std::function<void()> done) {
    consentDone_ = std::move(done);
    if (consentView_) return;
    auto* view = MakeView("ConsentForm.view");
    consentView_ = view;
    if (auto* b = ButtonAt(view, {"Panel", "Accept"})) b->onClick.Add([this] { ChooseConsent(true); });
    if (auto* b = ButtonAt(view, {"Panel", "Decline"})) b->onClick.Add([this] { ChooseConsent(false); });
}

void LocalAdNetwork::ChooseConsent(bool accept) {
    // Ten purposes of the transparency and consent framework, each "1" or "0".
    engine::Preferences::EngineStore().SetString(kPurposeConsentsKey, accept ? "1111111111" : "0000000000");
    if (consentView_) engine::Object::Destroy(consentView_.Get());
    consentView_ = nullptr;
    // The view and the stored handler are both cleared before the handler runs, so it can open a
    // new form without its own registration being wiped afterwards.
    if (auto done = std::exchange(consentDone_, nullptr)) done();
}

void LocalAdNetwork::ShowMediationDebugger() {
    EnsureRunner();
    // The list is built once when the debugger opens; units loaded later appear after it is closed
    // and opened again.
    if (debuggerView_) return;
    auto* view = MakeView("Debugger.view");
    debuggerView_ = view;
    std::string lines;
    for (const auto& unit : units_) {
        std::string kind = banners_.count(unit) ? "banner" : "full screen";
        lines += unit + "  (" + kind + ")" + (ready_.count(unit) ? "  ready" : "") + "\n";
    }
    SetText(view, {"Units"}, lines.empty() ? "No ad units yet" : lines);
    if (auto* b = ButtonAt(view, {"Close"}))
        b->onClick.Add([this] {
            if (debuggerView_) engine::Object::Destroy(debuggerView_.Get());
            debuggerView_ = nullptr;
        });
}

// Each unit has its own position in its list. With two scripted answers the first load gets entry
// 0, the second entry 1, and the third and later ones the default.
LocalAdScript::Load LocalAdNetwork::NextLoad(const std::string& unit) {
    auto it = script_.Units.find(unit);
    if (it == script_.Units.end() || it->second.empty()) return script_.Default;
    auto& i = loadIndex_[unit];
    if (i >= it->second.size()) return script_.Default;
    return it->second[i++];
}

// The answer is chosen now, not when the load falls due, so script entries are used in request
// order. A 300 ms latency requested at 10.0 s falls due at 10.3 s. Repeated requests for a unit
// are not merged; each takes its own answer.
void LocalAdNetwork::QueueLoad(const std::string& unit, Format format) {
    EnsureRunner();
    units_.insert(unit);
    auto load = NextLoad(unit);
    pending_.push_back({unit, format, Now() + static_cast<double>(load.LatencyMillis) / 1000.0, load});
}

AdInfo LocalAdNetwork::MakeInfo(const std::string& unit, Format format, const LocalAdScript::Load& load,
                                const std::string& placement) const {
    AdInfo info;
    info.AdUnitIdentifier = unit;
    info.AdFormat = format == Format::Banner         ? "BANNER"
                    : format == Format::Interstitial ? "INTER"
                                                     : "REWARDED";
    info.NetworkName = load.Network;
    info.NetworkPlacement = "local-" + unit;
    info.Placement = placement;
    info.CreativeIdentifier = "local-creative";
    // eCPM is the price of a thousand impressions, so an Ecpm of 1.0 gives 0.001 for this one.
    info.Revenue = load.Ecpm / 1000.0;
    info.RevenuePrecision = "exact";
    info.Waterfall.Name = load.Waterfall;
    info.Waterfall.LatencyMillis = load.LatencyMillis;
    // The waterfall holds one network's response, with error code 0 when the load filled.
    info.Waterfall.NetworkResponses.push_back(
        {load.Network,
         load.Fill ? NetworkResponse::State::Load : NetworkResponse::State::Fail,
         load.LatencyMillis,
         load.Fill ? 0 : load.ErrorCode,
         {}});
    info.LatencyMillis = load.LatencyMillis;
    return info;
}

void LocalAdNetwork::CompleteLoad(const PendingLoad& p) {
    const std::string unit = p.unit;
    if (p.format == Format::Banner && !banners_.count(unit)) return;  // destroyed meanwhile
    if (!p.load.Fill) {
        ErrorInfo e;
        e.Code = p.load.ErrorCode;
        e.Message = p.load.ErrorCode == ErrorCode::kNoFill ? "No fill" : "Load failed";
        e.AdLoadFailureInfo = "local waterfall " + p.load.Waterfall;
        e.Waterfall = MakeInfo(unit, p.format, p.load, {}).Waterfall;
        e.LatencyMillis = p.load.LatencyMillis;
        // A failed full-screen load also discards an ad that an earlier load had made ready for
        // this unit.
        if (p.format != Format::Banner) ready_.erase(unit);
        auto& events = Events();
        if (p.format == Format::Banner)
            Emit([&events, unit, e] { events.Banner.OnAdLoadFailed(unit, e); });
        else if (p.format == Format::Interstitial)
            Emit([&events, unit, e] { events.Interstitial.OnAdLoadFailed(unit, e); });
        else
            Emit([&events, unit, e] { events.Rewarded.OnAdLoadFailed(unit, e); });
        return;
    }
    auto& events = Events();
    if (p.format == Format::Banner) {
        // The check at the top guarantees the entry exists; operator[] would otherwise create a
        // banner without a view.
        auto& banner = banners_[unit];
        auto info = MakeInfo(unit, p.format, p.load, banner.placement);
        SetText(banner.view.Get(), {"Strip", "Label"}, "Banner ad  " + p.load.Network);
        // Copied because the closure runs on the other thread and must not read banners_. A load
        // that completes while the banner is hidden reports the load but no revenue.
        const bool shown = banner.shown;
        Emit([&events, unit, info, shown] {
            events.Banner.OnAdLoaded(unit, info);
            if (shown) events.Banner.OnAdRevenuePaid(unit, info);
        });
        return;
    }
    auto info = MakeInfo(unit, p.format, p.load, {});
    // A unit holds at most one ready ad: a newer load replaces an unshown one. Both full-screen
    // formats share this map and are told apart by AdFormat.
    ready_[unit] = info;
    if (p.format == Format::Interstitial)
        Emit([&events, unit, info] { events.Interstitial.OnAdLoaded(unit, info); });
    else
        Emit([&events, unit, info] { events.Rewarded.OnAdLoaded(unit, info); });
}

void LocalAdNetwork::Tick() {
    KeepNetworkLayerOnTop();
    const double now = Now();
    // Taken out whole so that loads not yet due can be put back, in their old order, during the
    // loop. The clear gives the moved-from vector a known empty state.
    auto due = std::move(pending_);
    pending_.clear();
    for (auto& p : due) {
        if (p.due <= now)
            CompleteLoad(p);
        else
            pending_.push_back(std::move(p));
    }
    for (auto& [unit, banner] : banners_)
        if (banner.autoRefresh && banner.shown && now >= banner.nextRefresh) {
            // Counted from now and not from the missed time, so a long stall causes one reload
            // instead of a burst.
            banner.nextRefresh = now + kBannerRefreshSeconds;
            QueueLoad(unit, Format::Banner);
        }
    TickFullscreen(now);
}

// --- banners ---

void LocalAdNetwork::CreateBanner(const std::string& adUnitId, BannerPosition) {
    EnsureRunner();
    if (banners_.count(adUnitId)) return;
    auto* view = MakeView("BannerAd.view");
    // Loading starts right away, but the strip stays hidden until ShowBanner.
    view->SetActive(false);
    auto& banner = banners_[adUnitId];
    banner.view = view;
    banner.nextRefresh = Now() + kBannerRefreshSeconds;
    QueueLoad(adUnitId, Format::Banner);
}

void LocalAdNetwork::SetBannerPlacement(const std::string& adUnitId, const std::string& placement) {
    auto it = banners_.find(adUnitId);
    if (it != banners_.end()) it->second.placement = placement;
}

void LocalAdNetwork::StopBannerAutoRefresh(const std::string& adUnitId) {
    auto it = banners_.find(adUnitId);
    // Stops the timer in Tick only; LoadBanner still queues a load.
    if (it != banners_.end()) it->second.autoRefresh = false;
}

void LocalAdNetwork::LoadBanner(const std::string& adUnitId) {
    if (banners_.count(adUnitId)) QueueLoad(adUnitId, Format::Banner);
}

void LocalAdNetwork::ShowBanner(const std::string& adUnitId) {
    auto it = banners_.find(adUnitId);
    if (it == banners_.end() || !it->second.view) return;
    // The refresh period restarts only when a hidden banner appears. Repeated calls on a visible
    // one leave the timer alone, so they cannot keep putting the reload off.
    if (!it->second.shown) it->second.nextRefresh = Now() + kBannerRefreshSeconds;
    it->second.shown = true;
    it->second.view->SetActive(true);
}

void LocalAdNetwork::HideBanner(const std::string& adUnitId) {
    auto it = banners_.find(adUnitId);
    if (it == banners_.end()) return;
    it->second.shown = false;
    if (it->second.view) it->second.view->SetActive(false);
}

void LocalAdNetwork::DestroyBanner(const std::string& adUnitId) {
    auto it = banners_.find(adUnitId);
    if (it == banners_.end()) return;
    if (it->second.view) engine::Object::Destroy(it->second.view.Get());
    banners_.erase(it);
    // Otherwise an old load could complete on a new banner created under the same unit id.
    // Full-screen loads of that id are kept.
    std::erase_if(pending_,
                  [&](const PendingLoad& p) { return p.unit == adUnitId && p.format == Format::Banner; });
}

engine::GameObject* LocalAdNetwork::BannerView(const std::string& adUnitId) const {
    auto it = banners_.find(adUnitId);
    return it == banners_.end() ? nullptr : it->second.view.Get();
}

// --- full screen ---

void LocalAdNetwork::LoadInterstitial(const std::string& adUnitId) {
    QueueLoad(adUnitId, Format::Interstitial);
}
void LocalAdNetwork::LoadRewardedAd(const std::string& adUnitId) {
    QueueLoad(adUnitId, Format::Rewarded);
}

bool LocalAdNetwork::IsInterstitialReady(const std::string& adUnitId) const {
    auto it = ready_.find(adUnitId);
    // The format is checked too, so a rewarded ad loaded under this id does not count as an
    // interstitial.
    return it != ready_.end() && it->second.AdFormat == "INTER";
}

bool LocalAdNetwork::IsRewardedAdReady(const std::string& adUnitId) const {
    auto it = ready_.find(adUnitId);
    return it != ready_.end() && it->second.AdFormat == "REWARDED";
}

void LocalAdNetwork::ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                                      const std::string&) {
    ShowFullscreen(adUnitId, placement, false);
}

void LocalAdNetwork::ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                                    const std::string&) {
    ShowFullscreen(adUnitId, placement, true);
}

void LocalAdNetwork::ShowFullscreen(const std::string& unit, const std::string& placement, bool rewarded) {
    EnsureRunner();
    auto& events = Events();
    // The cast gives both branches one common type, so the rest of the method handles the two
    // formats alike.
    FullscreenCallbacks& format =
        rewarded ? static_cast<FullscreenCallbacks&>(events.Rewarded) : events.Interstitial;
    auto it = ready_.find(unit);
    const bool ready = it != ready_.end() && it->second.AdFormat == (rewarded ? "REWARDED" : "INTER");
    // One full-screen ad at a time. A refused request leaves the running ad and any ready entry
    // untouched, and the caller learns of it only through OnAdDisplayFailed.
    if (!ready || showing_) {
        ErrorInfo e;
        e.Code = ErrorCode::kAdNotReady;
        e.Message = showing_ ? "Another ad is showing" : "Ad not ready";
        AdInfo info;
        info.AdUnitIdentifier = unit;
        info.Placement = placement;
        Emit([&format, unit, e, info] { format.OnAdDisplayFailed(unit, e, info); });
        return;
    }
    Showing s;
    s.unit = unit;
    s.placement = placement;
    s.rewarded = rewarded;
    s.started = Now();
    s.info = it->second;
    // The load was recorded with an empty placement, as it is known only at show time.
    s.info.Placement = placement;
    // Each load can be shown once; the next show needs a new load.
    ready_.erase(it);
    auto* view = MakeView("FullscreenAd.view");
    s.view = view;
    SetText(view, {"Format"}, FormatText(rewarded));
    SetText(view, {"Network"}, s.info.NetworkName);
    showing_ = std::move(s);
    if (auto* b = ButtonAt(view, {"Close"}))
        b->onClick.Add([this] {
            if (!showing_) return;
            // Checked here as well as through the button's interactable state. A rewarded ad has
            // no such wait, and closing it before its countdown ends means no reward is emitted.
            if (!showing_->rewarded && Now() - showing_->started < kInterstitialCloseSeconds) return;
            CloseFullscreen();
        });
    if (auto* b = ButtonAt(view, {"LearnMore"}))
        b->onClick.Add([this, &format] {
            if (!showing_) return;
            const auto unitId = showing_->unit;
            const auto info = showing_->info;
            Emit([&format, unitId, info] { format.OnAdClicked(unitId, info); });
        });
    // Sets the countdown and the Close button at once, so the view asset's own state is not seen
    // until the next frame.
    TickFullscreen(Now());
    // As on a phone: the game stops and loses focus while the ad covers it.
    savedTimeScale_ = engine::Time::TimeScale();
    // The previous scale is saved first and comes back in CloseFullscreen. The countdown goes on
    // because Now reads real time.
    engine::Time::SetTimeScale(0.0);
    engine::Lifecycle::Focus(false);
    const auto info = showing_->info;
    // Both reports share one closure, so the display comes before its revenue with no other
    // callback between them.
    Emit([&format, unit, info] {
        format.OnAdDisplayed(unit, info);
        format.OnAdRevenuePaid(unit, info);
    });
}

void LocalAdNetwork::TickFullscreen(double now) {
    if (!showing_) return;
    const double elapsed = now - showing_->started;
    auto* view = showing_->view.Get();
    if (showing_->rewarded) {
        // rewardGiven lets the reward go out once, though this runs every frame until the ad
        // closes.
        if (!showing_->rewardGiven && elapsed >= kRewardSeconds) {
            showing_->rewardGiven = true;
            const auto unit = showing_->unit;
            const auto info = showing_->info;
            auto& events = Events();
            Emit([&events, unit, info] {
                events.Rewarded.OnAdReceivedReward(unit, Reward{"coin", 1}, info);
            });
        }
        // Rounded up so that the text never reads 0 while time remains: after 1.2 s, 3.8 s are
        // left and it says 4.
        const int left = static_cast<int>(std::ceil(kRewardSeconds - elapsed));
        SetText(view, {"Countdown"},
                showing_->rewardGiven ? "Reward earned" : "Reward in " + std::to_string(left) + " s");
    } else {
        const int left = static_cast<int>(std::ceil(kInterstitialCloseSeconds - elapsed));
        SetText(view, {"Countdown"}, left > 0 ? "Close in " + std::to_string(left) + " s" : "");
        // At 2.4 s `left` is 1 and Close is locked; at 3.0 s it is 0, the text is emptied and
        // Close unlocks.
        if (auto* b = ButtonAt(view, {"Close"})) b->SetInteractable(left <= 0);
    }
    // Kept last because closing empties showing_, which the steps above use. It also means that a
    // stall from 4 s to 31 s still emits the reward before the ad is closed.
    if (elapsed >= kLongestShowSeconds) CloseFullscreen();
}

void LocalAdNetwork::CloseFullscreen() {
    if (!showing_) return;
    // The state is moved out and showing_ emptied before time and focus return, so code that
    // reacts to them already finds no ad showing.
    auto s = std::move(*showing_);
    showing_.reset();
    if (s.view) engine::Object::Destroy(s.view.Get());
    engine::Time::SetTimeScale(savedTimeScale_);
    engine::Lifecycle::Focus(true);
    auto& events = Events();
    FullscreenCallbacks& format =
        s.rewarded ? static_cast<FullscreenCallbacks&>(events.Rewarded) : events.Interstitial;
    const auto unit = s.unit;
    const auto info = s.info;
    // Queued after any reward of this ad, so the game receives the reward before the hidden
    // report.
    Emit([&format, unit, info] { format.OnAdHidden(unit, info); });
}

engine::GameObject* LocalAdNetwork::FullscreenView() const {
    return showing_ ? showing_->view.Get() : nullptr;
}
engine::GameObject* LocalAdNetwork::ConsentView() const {
    return consentView_.Get();
}
engine::GameObject* LocalAdNetwork::DebuggerView() const {
    return debuggerView_.Get();
}

}  // namespace Corvane::Ads::Mediation
