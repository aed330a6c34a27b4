// A new player out of lives on the shipped home scene, with the ads layer started as the launch
// starts it over the game's local ads network: the lives popup offers the ad, its placeholder
// covers the home screen and its end rewards the player and closes the popup; an ad that is not
// there shows its tip and gives nothing. Taps go through the event system.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_event_feed.h"
#include "ads/events/tests/helper_fixture.h"
#include "ads/game_ad_hooks.h"
#include "ads/mediation/local_ad_network.h"
#include "ads/sdk/qx_ad_manager.h"
#include "ads/tile_ad_qx_sdk_util.h"
#include "core/platform/date_time_utils.h"
#include "core/platform/qx_preferences.h"
#include "engine/app_paths.h"
#include "engine/lifecycle.h"
#include "engine/platform/preferences.h"
#include "engine/ui/rect_transform.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "home/popups/refill_lives_popup.h"
#include "launch/framework/consent/qx_gdpr.h"
#include "launch/framework/infrastructure/infrastructure_config_mgr.h"
#include "launch/modules/game_ad_hooks_install.h"
#include "launch/scene/tests/home_scene_support.h"
#include "remote_config/server_logs/i_server_log.h"
#include "remote_config/server_logs/server_log.h"
#include "state/store/durnel.h"
#include "state/store/user_asset.h"
#include "testing/temp_dir.h"
#include "testing/waiting.h"
#include "tools/ad_event_collector/ad_event_collector.h"

namespace {

using Corvane::Ads::TileAdQxSDKUtil;
using Corvane::Ads::Mediation::LocalAdNetwork;
using Corvane::Ads::Mediation::LocalAdScript;
using Corvane::Home::Popup::NoMoreSpacePopup;
using Corvane::Home::Popup::PopupManager;
using Corvane::ServerData::UserAsset;
using Corvane::ServerData::Actions::AssetEnum;
using Infrastructure::ServerLogs::ServerLog;

// Keeps the names of events in the order logged, duplicates included, so a test can tell an event
// sent once from one sent twice.
class EsNames final : public Infrastructure::ServerLogs::IServerLog {
public:
    explicit EsNames(std::vector<std::string>* names) : names_(names) {}
    void DoLog(int platform, const std::string& name, Logic::Dictionary&) override {
        // `platform` is a bit set: an event meant for ES and other platforms together is recorded
        // too, one without the ES bit is dropped.
        if (platform & Infrastructure::ServerLogs::ES) names_->push_back(name);
    }
    // Events with a value pass the same filter; the value itself is dropped, as the tests look at
    // names only.
    void DoLog(int platform, const std::string& name, float, Logic::Dictionary& p) override {
        DoLog(platform, name, p);
    }

private:
    std::vector<std::string>* names_;
};

// Bases are built in the order listed, so the headless screen stands before the scene harness is
// given `ownEngine`. A test calls StartAds, or StartNetwork when it wants to watch the launch
// states itself, before anything that moves time.
class HomeRewardAdTest : public ::testing::Test,
                         protected homescene::HeadlessScreen,
                         public homescene::HomeSceneHarness {
protected:
    HomeRewardAdTest() : HomeSceneHarness(ownEngine) {
        // The data path goes first, so whatever the steps below read or write under it lands in
        // this test's own temporary directory.
        engine::AppPaths::SetDataPath(data.Path());
        engine::Preferences::ResetForTests();
        QxSdk::QxAdManager::ResetForTests();
        TileAdQxSDKUtil::ResetForTests();
        ServerLog::AddLogger(std::make_unique<EsNames>(&es));
        Basic::Infrastructure::InfrastructureConfigMgr::Instance().Init();
    }
    // Undoes the process-wide state in turn: popups go while the scene still stands, then
    // callbacks on their way finish before the ad layer is reset. `network` is null when a test
    // stopped before StartNetwork.
    ~HomeRewardAdTest() override {
        PopupManager::Instance().PopAll();
        if (network) network->WaitForCallbacks();
        QxSdk::QxAdManager::ResetForTests();
        TileAdQxSDKUtil::ResetForTests();
        // Overwrites the hooks that InstallGameAdHooks put in, so none of them outlives the scene
        // of this test.
        Corvane::Ads::GameAdHooks::Instance() = Corvane::Ads::GameAdHooks{};
        Corvane::Ads::Mediation::SetSdk(nullptr);
        engine::Preferences::ResetForTests();
        engine::AppPaths::SetDataPath({});
    }

    // The packaged network, or one whose every load finds no ad.
    void StartAds(bool fill = true) {
        // A fatal assertion only leaves the function it stands in; the macro is what stops the
        // caller as well. The other nested calls here are wrapped for the same reason.
        ASSERT_NO_FATAL_FAILURE(StartNetwork(fill, false));
        std::vector<Basic::Launch::LaunchState> states;
        // No frame runs between this call and the check below, so without a consent form Success
        // must be reported, exactly once, before the call returns.
        TileAdQxSDKUtil::InitQxAdSDK([&states](Basic::Launch::LaunchState s) { states.push_back(s); });
        ASSERT_EQ(states, std::vector<Basic::Launch::LaunchState>{Basic::Launch::LaunchState::Success});
        // The launch is let through before the ads SDK is known to be up; its own success is
        // checked only after this second of frames.
        Seconds(1);
        ASSERT_TRUE(QxSdk::QxAdManager::MaxInitSuccess());
        EXPECT_EQ(network->ConsentView(), nullptr) << "outside a consent region no form";
    }
    // Sets up everything short of InitQxAdSDK. The network is handed to the mediation layer before
    // the home scene opens. Only two fields of the packaged script change, so the timings and
    // units are those the game ships.
    void StartNetwork(bool fill, bool consentFlow) {
        auto script = LocalAdScript::Read(LocalAdScript::PackagedFile());
        script.Default.Fill = fill;
        script.ConsentFlowEnabled = consentFlow;
        network = std::make_shared<LocalAdNetwork>(script);
        Corvane::Ads::Mediation::SetSdk(network);
        UseGameActions();
        playscene::UseGamePopupViews();
        ASSERT_NO_FATAL_FAILURE(OpenHome());
        UseToast();
        Corvane::Launch::InstallGameAdHooks();
    }
    // Moves the game on in frames of 0.02 s, with the network's callbacks let in before each.
    // Adding 0.5 rounds to the nearest frame, so 0.1 gives 5 frames and 5.5 gives 275, even when
    // the product falls a hair short of a whole number. Needs `network`, so StartNetwork comes
    // first.
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 50 + 0.5); ++i) {
            network->WaitForCallbacks();
            RunFor(0.02);
            // With the real clock a frame ends here; only HomeAdEventsTest switches to the manual
            // one.
            if (!com::plovra::helper::AdHelperClock::IsManual()) continue;
            // Taken once, and before the clock is advanced: read after the step below, the start
            // would look 20 ms late and the exact 2000 ms check on the device event would fail.
            if (helperStartMs < 0 && com::plovra::helper::AdHelper::HasInit())
                helperStartMs = com::plovra::helper::AdHelperClock::WallMs();
            // 20 ms is the length of one frame, which keeps the helper's clock in step with game
            // time. The flush then runs what has become due.
            com::plovra::helper::AdHelperClock::AdvanceForTests(20);
            com::plovra::helper::ThreadSwitcher::FlushForTests();
        }
    }
    // Presses midway between two opposite corners, the object's centre, and runs 5 frames for the
    // press to take effect. Tests that count time from a tap must allow for this 0.1 s. A null
    // object, as from WatchAd, is a fatal failure.
    void TapOn(engine::GameObject* object) {
        ASSERT_TRUE(object);
        auto c = dynamic_cast<engine::ui::RectTransform*>(object->GetTransform())->GetWorldCorners();
        press({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
        Seconds(0.1);
    }
    // Writes the empty life state straight into the player's data, then opens the popup through
    // the game's own entry point. Returns null when no popup came up or the top one is of another
    // type, so callers assert on the result.
    NoMoreSpacePopup* OpenOutOfLives() {
        auto* life = Corvane::ServerData::Durnel::RootAttr()->mutable_life();
        life->set_current_life(0);
        life->set_recover_start_timestamp(
            QxFramework::DateTimeUtils::Since1970(QxFramework::DateTime::Now()));
        life->set_state(static_cast<int>(Corvane::ServerData::Attributes::LifeState::NotFull));
        Corvane::Home::Popup::RefillLivesPopupUtil::ShowRefillLivesPopup(
            Corvane::Home::PopupTitleType::NoMoreLife, 0, {});
        Seconds(1);
        return PopupManager::Instance().Stack().empty()
                   ? nullptr
                   : dynamic_cast<NoMoreSpacePopup*>(PopupManager::Instance().Stack().back());
    }
    // Null when the ad part of the popup is missing or hidden, which turns a popup that does not
    // offer the ad into a failed TapOn.
    static engine::GameObject* WatchAd(NoMoreSpacePopup* popup) {
        auto* panel = popup->GetGameObject()->FindChild("Panel");
        auto* ad = panel ? panel->FindChild("AdElementView") : nullptr;
        return ad && ad->ActiveInHierarchy() ? ad->FindChild("WatchAdButton") : nullptr;
    }
    static int Lives() { return Corvane::ServerData::Durnel::RootAttr()->life().current_life(); }
    int Count(const std::string& name) const {
        return static_cast<int>(std::count(es.begin(), es.end(), name));
    }

    corvane::testing::TempDir data{"home-reward-ad"};
    std::vector<std::string> es;
    // Shared with the mediation layer through SetSdk; null until StartNetwork.
    std::shared_ptr<LocalAdNetwork> network;
    // The helper clock's time in the frame the ad-event helper started (manual clock only).
    std::int64_t helperStartMs = -1;
};

TEST_F(HomeRewardAdTest, WatchingTheAdToItsEndRewardsThePlayerAndClosesThePopup) {
    ASSERT_NO_FATAL_FAILURE(StartAds());
    ASSERT_TRUE(QxSdk::QxAdManager::IsReady(QxSdk::AdType::Reward));
    auto* popup = OpenOutOfLives();
    ASSERT_TRUE(popup);
    // Counted before the tap, so these two events belong to showing the popup and not to using its
    // button.
    EXPECT_EQ(Count("reward_button_show"), 1);
    EXPECT_EQ(Count("rv_page_show_chance"), 1);
    ASSERT_NO_FATAL_FAILURE(TapOn(WatchAd(popup)));
    ASSERT_NE(network->FullscreenView(), nullptr) << "the placeholder covers the home screen";
    // Starting the ad must not pay out yet.
    EXPECT_EQ(Lives(), 0);
    // Past the 5 s countdown, so the close below ends a finished ad. The early-close test waits 2
    // s instead and gets nothing.
    Seconds(5.5);
    ASSERT_NO_FATAL_FAILURE(TapOn(network->FullscreenView()->FindChild("Close")));
    Seconds(1);
    EXPECT_EQ(network->FullscreenView(), nullptr);
    EXPECT_EQ(TileAdQxSDKUtil::GetUserAdRewardCount(), 1);
    EXPECT_EQ(Lives(), 3);
    for (const char* name : {"ad_chance", "ad_willshow", "ad_didshow"}) EXPECT_EQ(Count(name), 1) << name;
    EXPECT_TRUE(PopupManager::Instance().Stack().empty()) << "the popup closed with its reward";
}

TEST_F(HomeRewardAdTest, ClosingThePlaceholderEarlyOverTheOpenPopupShowsItsTipAndGivesNothing) {
    ASSERT_NO_FATAL_FAILURE(StartAds());
    auto* popup = OpenOutOfLives();
    ASSERT_TRUE(popup);
    ASSERT_NO_FATAL_FAILURE(TapOn(WatchAd(popup)));
    Seconds(2);
    ASSERT_NE(network->FullscreenView(), nullptr);
    ASSERT_NO_FATAL_FAILURE(TapOn(network->FullscreenView()->FindChild("Close")));
    // The layer waits 2 s of game time for a late reward before it gives up.
    Seconds(2.5);
    EXPECT_EQ(network->FullscreenView(), nullptr) << "the tap reached the placeholder, not the popup below";
    EXPECT_EQ(Toast(), TileAdQxSDKUtil::ClosedEarlyTip);
    EXPECT_EQ(Lives(), 0);
    EXPECT_EQ(PopupManager::Instance().Stack().size(), 1u) << "the popup stays for another try";
}

TEST_F(HomeRewardAdTest, InAConsentRegionTheLaunchWaitsForTheFormAtFirstStart) {
    SetGameValue("google_CMP", "true");
    // Both values are set before QxGdpr is reset and initialised, so that Init starts from them;
    // the assertion below confirms that they took hold.
    engine::Preferences::EngineStore().SetInt(Basic::Consent::QxGdpr::GdprUserStateKey, 1);
    Basic::Consent::QxGdpr::ResetForTests();
    Basic::Consent::QxGdpr::Init();
    ASSERT_TRUE(Basic::Consent::QxGdpr::IsGDPRUser());
    // StartAds would not do here: it demands Success at once, while this launch has to stay
    // pending until the form is answered.
    ASSERT_NO_FATAL_FAILURE(StartNetwork(true, true));
    std::vector<Basic::Launch::LaunchState> states;
    TileAdQxSDKUtil::InitQxAdSDK([&states](Basic::Launch::LaunchState s) { states.push_back(s); });
    Seconds(1);
    ASSERT_NE(network->ConsentView(), nullptr) << "the form at first start";
    EXPECT_TRUE(states.empty()) << "the launch waits for the player's choice";
    ASSERT_NO_FATAL_FAILURE(TapOn(network->ConsentView()->FindChild("Panel")->FindChild("Accept")));
    Seconds(1);
    EXPECT_EQ(network->ConsentView(), nullptr);
    EXPECT_EQ(states, std::vector<Basic::Launch::LaunchState>{Basic::Launch::LaunchState::Success});
    EXPECT_TRUE(QxSdk::QxAdManager::MaxInitSuccess());
    EXPECT_EQ(Count("google_cmp_show"), 1) << "reported as \"max_init\"";
    // The fixture's destructor does not touch the consent state, so the test clears it itself.
    Basic::Consent::QxGdpr::ResetForTests();
}

TEST_F(HomeRewardAdTest, AnAdThatIsNotThereShowsItsTip) {
    ASSERT_NO_FATAL_FAILURE(StartAds(false));
    auto* popup = OpenOutOfLives();
    ASSERT_TRUE(popup);
    ASSERT_NO_FATAL_FAILURE(TapOn(WatchAd(popup)));
    // The tap has no ad to show: the tip appears in place of the placeholder, and the lives stay
    // at 0.
    EXPECT_EQ(network->FullscreenView(), nullptr);
    EXPECT_EQ(Toast(), TileAdQxSDKUtil::NotReadyTip);
    EXPECT_EQ(Lives(), 0);
}

// The same start against the local ad-event collector, which writes what it takes to its file.
class HomeAdEventsTest : public HomeRewardAdTest {
protected:
    using Collector = corvane::tools::AdEventCollector;

    // Runs after the base constructor and after `collector` is built, so its address is known, and
    // before a test can start the ads. From here on Seconds drives the helper's clock too.
    HomeAdEventsTest() {
        namespace helper = com::plovra::helper;
        helper::fixture::ResetHelper();
        Corvane::Ads::AdEventFeed::Uninstall();
        helper::AdHelperClock::UseManualForTests(helper::fixture::kStart);
        helper::AdEventUtils::SetCollectorBaseForTests(collector.BaseUrl());
    }
    // Runs before the base destructor and before `collector` goes: the feed and the helper are
    // shut down while the address they post to still answers.
    ~HomeAdEventsTest() override {
        if (network) network->WaitForCallbacks();
        Corvane::Ads::AdEventFeed::Uninstall();
        com::plovra::helper::fixture::ResetHelper();
    }

    // Events the collector accepted. A post it refused is missing here but still counted by
    // PostsOf, and the refusal test relies on that difference.
    std::vector<EventV1::GEvent> Named(const std::string& name) const {
        std::vector<EventV1::GEvent> out;
        for (const auto& e : collector.Accepted())
            if (e.event_name() == name) out.push_back(e);
        return out;
    }
    std::size_t PostsOf(const std::string& name) const {
        const auto posts = collector.Posts();
        return static_cast<std::size_t>(std::count_if(
            posts.begin(), posts.end(), [&](const Collector::Post& p) { return p.eventName == name; }));
    }
    // Lets the uploads reach the collector: they go on the helper's own workers in real time.
    void WaitFor(const std::string& name, std::size_t count) {
        // Polls in real time, as the manual clock does not drive the workers. More posts than
        // `count` also pass, so tests check exact numbers separately.
        EXPECT_TRUE(corvane::testing::Eventually([&] { return PostsOf(name) >= count; }))
            << name << ": " << PostsOf(name);
    }
    static std::vector<EventV1::GEvent> OfFormat(const std::vector<EventV1::GEvent>& events,
                                                 const std::string& format) {
        std::vector<EventV1::GEvent> out;
        for (const auto& e : events)
            if (e.event_meta().ad_format() == format) out.push_back(e);
        return out;
    }
    static std::vector<EventV1::GEvent> WithId(const std::vector<EventV1::GEvent>& events,
                                               const std::string& requestId) {
        std::vector<EventV1::GEvent> out;
        for (const auto& e : events)
            if (e.request_id() == requestId) out.push_back(e);
        return out;
    }
    // Opens the lives popup and starts its rewarded ad.
    void WatchAdForLives() {
        auto* popup = OpenOutOfLives();
        ASSERT_TRUE(popup);
        ASSERT_NO_FATAL_FAILURE(TapOn(WatchAd(popup)));
        ASSERT_NE(network->FullscreenView(), nullptr);
    }

    static Collector::Options WritingTo(const std::filesystem::path& file) {
        Collector::Options options;
        options.file = file;
        return options;
    }
    // The base class's `data` is already built when this initialiser runs, so the path is valid.
    Collector collector{WritingTo(data.Path() / "ad_events.jsonl")};
};

TEST_F(HomeAdEventsTest, AnAdForLivesIsRecordedUnderOneRequestIdAfterTheDeviceEvent) {
    ASSERT_NO_FATAL_FAILURE(StartAds());
    // With the second inside StartAds this makes 100 frames of 20 ms, the 2000 ms after which the
    // device event is due.
    Seconds(1);
    WaitFor("device_event", 1);
    const auto device = Named("device_event");
    ASSERT_EQ(device.size(), 1u);
    EXPECT_EQ(device[0].event_type(), 7u);
    ASSERT_GE(helperStartMs, 0) << "the start brought the helper up";
    EXPECT_EQ(static_cast<std::int64_t>(device[0].event_time()) - helperStartMs, 2000);

    ASSERT_NO_FATAL_FAILURE(WatchAdForLives());
    Seconds(5.5);
    ASSERT_NO_FATAL_FAILURE(TapOn(network->FullscreenView()->FindChild("Close")));
    Seconds(1);
    WaitFor("ad_reward", 1);
    // Banners report impressions under the same event name, so the format picks out the rewarded
    // ad.
    const auto impressions = OfFormat(Named("ad_impression"), "rewardedvideo");
    const auto rewards = Named("ad_reward");
    ASSERT_EQ(impressions.size(), 1u);
    ASSERT_EQ(rewards.size(), 1u);
    const auto id = impressions[0].request_id();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(rewards[0].request_id(), id);
    EXPECT_EQ(rewards[0].event_meta().ad_finish(), 1);
    // The reward comes at the end of the 5 s countdown, counted from the display.
    EXPECT_NEAR(static_cast<double>(rewards[0].event_meta().duration()), 5000.0, 60.0);
    // Other requests have summaries as well; the id ties this one to the ad watched.
    const auto summary = WithId(Named("request_summary"), id);
    ASSERT_EQ(summary.size(), 1u);
    EXPECT_EQ(summary[0].event_meta().ad_format(), impressions[0].event_meta().ad_format());
    const auto& vendors = summary[0].event_meta().request_list();
    ASSERT_EQ(vendors.size(), 1);
    EXPECT_EQ(vendors[0].vendor(), "applovin");
    EXPECT_EQ(vendors[0].load_result(), "match");
    EXPECT_DOUBLE_EQ(vendors[0].ecpm(), 2.0);

    // What the collector took is in its file, a JSON line each.
    std::ifstream file(data.Path() / "ad_events.jsonl");
    // The extra parentheses keep this from being parsed as a function declaration.
    std::string lines((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (const char* name : {"device_event", "request_summary", "ad_impression", "ad_reward"})
        EXPECT_NE(lines.find(std::string("\"event_name\":\"") + name + "\""), std::string::npos) << name;
}

TEST_F(HomeAdEventsTest, TheBannersLoadAndItsRefreshAreRequestsOfTheirOwn) {
    ASSERT_NO_FATAL_FAILURE(StartAds());
    // The ad layer loads its banner at the start; a refresh loads the same unit again.
    ASSERT_NE(network->BannerView("local_banner"), nullptr);
    network->LoadBanner("local_banner");
    Seconds(1);
    // One impression from the load at the start and one from the refresh.
    WaitFor("ad_impression", 2);
    std::vector<std::string> ids;
    for (const auto& s : Named("request_summary"))
        if (s.event_meta().ad_format() == "banner") ids.push_back(s.request_id());
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_NE(ids[0], ids[1]);
    for (const auto& id : ids) EXPECT_EQ(WithId(Named("ad_impression"), id).size(), 1u);
}

// Seconds from the tap on LearnMore to the app's pause, and whether coming back should count as an
// ad return.
struct AwayCase {
    double clickToBackground;
    bool returned;
};

class HomeAdReturnTest : public HomeAdEventsTest, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(HomeAdReturnTest, LearnMoreAwayAndBackIsAnAdReturnOnlySoonAfterTheClick) {
    const auto c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartAds());
    ASSERT_NO_FATAL_FAILURE(WatchAdForLives());
    ASSERT_NO_FATAL_FAILURE(TapOn(network->FullscreenView()->FindChild("LearnMore")));
    // TapOn has already used 0.1 s, so 1.0 leaves 0.9 s, or 45 frames, before the pause.
    Seconds(c.clickToBackground - 0.1);
    engine::Lifecycle::Pause();
    Seconds(20);
    engine::Lifecycle::Resume();
    Seconds(0.1);
    WaitFor("ad_click", 1);
    WaitFor("session_duration_event", 1);
    const auto clicks = Named("ad_click");
    ASSERT_EQ(clicks.size(), 1u);
    ASSERT_EQ(Named("session_duration_event").size(), 1u);
    // An absent event cannot be waited for, so a further second is run and the posts, refused ones
    // included, must still be none.
    if (!c.returned) {
        Seconds(1);
        EXPECT_EQ(PostsOf("ad_return"), 0u);
        return;
    }
    WaitFor("ad_return", 1);
    const auto back = Named("ad_return");
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].request_id(), clicks[0].request_id());
    // Measured from the click to the return, time away included: 1 s and 20 s give 21000 ms, with
    // five frames of tolerance.
    EXPECT_NEAR(static_cast<double>(back[0].event_meta().duration()), (c.clickToBackground + 20) * 1000,
                100.0);
}

// The limit lies somewhere between the two cases; the test does not pin it down.
INSTANTIATE_TEST_SUITE_P(AwayAfterTheClick, HomeAdReturnTest,
                         ::testing::Values(AwayCase{1.0, true}, AwayCase{4.0, false}));

TEST_F(HomeAdEventsTest, ARefusedDeviceEventIsTriedTwiceAndSentAgainAtTheNextSessionStart) {
    namespace helper = com::plovra::helper;
    collector.SetStatus("device_event", 500);
    ASSERT_NO_FATAL_FAILURE(StartAds());
    ASSERT_GE(helperStartMs, 0);
    // Up to the device event's time and no further, so its retry's time is known.
    while (helper::AdHelperClock::WallMs() < helperStartMs + 2000) Seconds(0.02);
    WaitFor("device_event", 1);
    // The refusal arrives in real time. Moving the clock before the retry is queued would shift
    // the moment it falls due.
    ASSERT_TRUE(helper::fixture::WaitPending(1)) << "the retry waits on the serial thread";
    // 4.9 s and then 0.2 s bracket a retry 5 s after the refusal: still one post at 4.9, a second
    // by 5.1.
    Seconds(4.9);
    EXPECT_EQ(PostsOf("device_event"), 1u);
    Seconds(0.2);
    WaitFor("device_event", 2);
    // Waits until the second refusal is handled and the helper again holds the event as
    // unreported, which the resend below depends on.
    ASSERT_TRUE(corvane::testing::Eventually(
        [] { return helper::AdHelperCallbacks::Instance().ShouldReportDeviceDeviceInfo(); }));
    // Twice the retry delay, enough for a third attempt to show itself.
    Seconds(10);
    EXPECT_EQ(PostsOf("device_event"), 2u) << "given up after one retry";
    EXPECT_TRUE(Named("device_event").empty());

    collector.SetStatus("device_event", 200);
    // Pausing and resuming begins a new session. The third post is the first to be accepted, so
    // Named finds one event against three posts.
    engine::Lifecycle::Pause();
    Seconds(1);
    engine::Lifecycle::Resume();
    Seconds(0.1);
    WaitFor("device_event", 3);
    EXPECT_EQ(Named("device_event").size(), 1u);
}

}  // namespace
