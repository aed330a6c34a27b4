// The local ads network headless in a running engine: its script file, a rewarded ad that pays at
// its countdown's end and stops game time while up, an interstitial that can be closed after 3 s,
// one left open ending after 30 s, "learn more" reporting a click, the banner's 15 s refresh and
// the consent form. Buttons are pressed through the event system.
#include "ads/mediation/local_ad_network.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/lifecycle.h"
#include "engine/platform/preferences.h"
#include "engine/time.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "testing/temp_dir.h"

namespace {

using namespace Corvane::Ads::Mediation;

TEST(LocalAdScript, ThePackagedScriptReadsAndBadScriptsAreRefusedWithTheirReason) {
    // Reads the script that ships with the game, so a packaged file that no longer parses, or that
    // turns off consent or the default fill, fails here.
    auto packaged = LocalAdScript::Read(LocalAdScript::PackagedFile());
    EXPECT_TRUE(packaged.ConsentFlowEnabled);
    EXPECT_TRUE(packaged.Default.Fill);
    struct Case {
        std::string text, reason;
    };
    // Each case pairs a bad script with a fragment its error message must contain, from broken
    // JSON through wrong types to numbers out of range.
    const std::vector<Case> cases = {
        {"{", "not a JSON text"},
        {"[]", "the script is an object"},
        {R"({"default": {"ecpm": "high"}})", "wrong type"},
        {R"({"units": {"u": {"latency_ms": -5}}})", "latency_ms out of range"},
        {R"({"units": {"u": [{"ecpm": -1}]}})", "ecpm must be 0 or more"},
    };
    for (const auto& c : cases) {
        try {
            LocalAdScript::Parse(c.text, "script.json");
            // Reached if the script was accepted. `ADD_FAILURE` does not leave the test, so the
            // remaining cases still run.
            ADD_FAILURE() << c.text;
        } catch (const LocalAdNetworkScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
            // The name passed to `Parse` must appear in the message, so that the error points to
            // the file.
            EXPECT_NE(std::string(e.what()).find("script.json"), std::string::npos);
        }
    }
    auto s = LocalAdScript::Parse(R"({"units": {"u": [{"fill": false, "error": -1009}, {"ecpm": 7}]}})", "s");
    // An assertion rather than an expectation, because the lines below index both entries.
    ASSERT_EQ(s.Units["u"].size(), 2u);
    EXPECT_EQ(s.Units["u"][0].ErrorCode, -1009);
    EXPECT_EQ(s.Units["u"][1].Ecpm, 7.0);
}

// Sets up an engine, an event system and a network, and keeps a list of the events heard in the
// order they came. Tests move time on with `Seconds` and click with `Press`.
struct NetworkFixture {
    explicit NetworkFixture(bool consent = false) {
        engine::AppPaths::SetDataPath(data.Path());
        // Cleared here and again in the destructor, so a consent choice stored by one test does
        // not reach the next.
        engine::Preferences::ResetForTests();
        events = engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        LocalAdScript script;
        script.ConsentFlowEnabled = consent;
        // Only "rew" is scripted, with a latency of 100 ms; the tests' "int" and "ban" have no
        // entry of their own.
        script.Units["rew"] = {{.Fill = true, .Ecpm = 3.0, .Network = "Local", .LatencyMillis = 100}};
        network = std::make_unique<LocalAdNetwork>(script);
        auto& r = network->Events().Rewarded;
        auto& i = network->Events().Interstitial;
        auto& b = network->Events().Banner;
        Record(r.OnAdLoaded, "rewarded loaded");
        Record(r.OnAdDisplayed, "rewarded displayed");
        Record(r.OnAdRevenuePaid, "rewarded revenue");
        Record(r.OnAdHidden, "rewarded hidden");
        Record(r.OnAdClicked, "rewarded clicked");
        // The reward event passes a `Reward` as well, so it does not fit `Record`, whose listener
        // takes a unit id and an `AdInfo`.
        r.OnAdReceivedReward.Add(
            [this](const std::string&, const Reward&, const AdInfo&) { Heard("rewarded reward"); });
        Record(i.OnAdLoaded, "inter loaded");
        Record(i.OnAdHidden, "inter hidden");
        Record(b.OnAdLoaded, "banner loaded");
        network->Events().OnSdkInitialized.Add([this](const SdkConfiguration&) { Heard("initialised"); });
    }
    ~NetworkFixture() {
        // The listeners use `mutex` and `heard`, which are declared after `network` and would
        // otherwise be destroyed before it.
        network.reset();
        engine::Lifecycle::ResetForTests();
        engine::Preferences::ResetForTests();
    }
    template <class E>
    void Record(E& event, const std::string& what) {
        event.Add([this, what](const std::string&, const AdInfo&) { Heard(what); });
    }
    void Heard(const std::string& what) {
        // Callbacks arrive on the network's own thread while the test thread reads the list.
        std::lock_guard lock(mutex);
        heard.push_back(what);
    }
    std::vector<std::string> Heard() {
        // Must come before the lock: a callback still running needs the same mutex, so waiting
        // with it held would deadlock. After the wait, a missing event really was not sent, rather
        // than being still on its way.
        network->WaitForCallbacks();
        std::lock_guard lock(mutex);
        return heard;
    }
    bool HeardOf(const std::string& what) {
        auto h = Heard();
        return std::find(h.begin(), h.end(), what) != h.end();
    }
    // Counts 60 frames to the second. Adding 0.5 rounds to the nearest frame, so 4.8 s runs 288
    // frames even if the product falls just short.
    void Seconds(double s) { engine.RunFrames(static_cast<int>(s * 60.0 + 0.5)); }
    void Press(engine::GameObject* button) {
        // Ends `Press` only; the calling test goes on with the failure recorded.
        ASSERT_NE(button, nullptr);
        auto c = dynamic_cast<engine::ui::RectTransform*>(button->GetTransform())->GetWorldCorners();
        // The middle between two opposite corners, so the press lands inside the button wherever
        // the layout puts it.
        engine::ui::Vector2 at{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
        events->InjectPointerDown(at);
        events->InjectPointerUp(at);
        engine.RunFrames(1);
    }

    // Declared first, so it exists before the constructor body creates objects and outlives the
    // other members.
    engine::Engine engine;
    corvane::testing::TempDir data{"local-ads"};
    engine::ui::EventSystem* events = nullptr;
    std::unique_ptr<LocalAdNetwork> network;
    std::mutex mutex;
    std::vector<std::string> heard;
};

TEST(LocalAdNetwork, ARewardedAdPaysAtItsCountdownsEndWhileGameTimeStandsStill) {
    NetworkFixture f;
    f.network->InitializeSdk();
    f.network->LoadRewardedAd("rew");
    // The load has 100 ms of latency and no frame has run yet; the 0.2 s below cover it.
    EXPECT_FALSE(f.network->IsRewardedAdReady("rew"));
    f.Seconds(0.2);
    ASSERT_TRUE(f.network->IsRewardedAdReady("rew"));
    f.network->ShowRewardedAd("rew", "level_end", "");
    ASSERT_NE(f.network->FullscreenView(), nullptr);
    EXPECT_FALSE(engine::Lifecycle::IsFocused());
    const double gameTime = engine::Time::GameTime();
    // 4.8 s here and 0.3 s below bracket the end of the countdown: no reward yet at 4.8 s, paid by
    // 5.1 s.
    f.Seconds(4.8);
    EXPECT_EQ(engine::Time::GameTime(), gameTime);
    EXPECT_FALSE(f.HeardOf("rewarded reward"));
    f.Seconds(0.3);
    EXPECT_TRUE(f.HeardOf("rewarded reward"));
    f.Press(f.network->FullscreenView()->FindChild("Close"));
    EXPECT_EQ(f.network->FullscreenView(), nullptr);
    EXPECT_TRUE(engine::Lifecycle::IsFocused());
    f.Seconds(0.1);
    EXPECT_GT(engine::Time::GameTime(), gameTime);
    // Compares the whole list, so a second reward, a stray click or a different order fails as
    // well.
    EXPECT_EQ(f.Heard(),
              (std::vector<std::string>{"initialised", "rewarded loaded", "rewarded displayed",
                                        "rewarded revenue", "rewarded reward", "rewarded hidden"}));
}

TEST(LocalAdNetwork, ClosingARewardedAdEarlyForfeitsItsRewardAndLearnMoreIsAClick) {
    NetworkFixture f;
    f.network->LoadRewardedAd("rew");
    f.Seconds(0.2);
    f.network->ShowRewardedAd("rew", "p", "");
    f.Seconds(1.0);
    f.Press(f.network->FullscreenView()->FindChild("LearnMore"));
    f.Press(f.network->FullscreenView()->FindChild("Close"));
    // Runs well past the countdown's end, to show that a closed ad does not pay later either.
    f.Seconds(6.0);
    EXPECT_TRUE(f.HeardOf("rewarded clicked"));
    EXPECT_TRUE(f.HeardOf("rewarded hidden"));
    EXPECT_FALSE(f.HeardOf("rewarded reward"));
}

TEST(LocalAdNetwork, AnInterstitialClosesAfterThreeSecondsAndOneLeftOpenEndsAfterThirty) {
    NetworkFixture f;
    f.network->LoadInterstitial("int");
    f.Seconds(0.5);
    f.network->ShowInterstitial("int", "p", "");
    f.Seconds(2.0);
    // Pressed after 2 s, too early: the ad has to stay up. The second press comes about 3.5 s
    // after the show and closes it.
    f.Press(f.network->FullscreenView()->FindChild("Close"));
    EXPECT_NE(f.network->FullscreenView(), nullptr);
    f.Seconds(1.5);
    f.Press(f.network->FullscreenView()->FindChild("Close"));
    EXPECT_EQ(f.network->FullscreenView(), nullptr);
    f.network->LoadInterstitial("int");
    f.Seconds(0.5);
    f.network->ShowInterstitial("int", "p", "");
    // Stops half a second short of the 30 s limit, and the next second crosses it without any
    // press.
    f.Seconds(29.5);
    EXPECT_NE(f.network->FullscreenView(), nullptr);
    f.Seconds(1.0);
    EXPECT_EQ(f.network->FullscreenView(), nullptr);
    auto h = f.Heard();
    // One from the button and one from the ad ending by itself.
    EXPECT_EQ(std::count(h.begin(), h.end(), "inter hidden"), 2);
}

TEST(LocalAdNetwork, AShownBannerReloadsEveryFifteenSecondsUnlessStopped) {
    NetworkFixture f;
    f.network->CreateBanner("ban", BannerPosition::BottomCenter);
    f.Seconds(0.5);
    // Creating a banner loads it but leaves it hidden until `ShowBanner`.
    EXPECT_FALSE(f.network->BannerView("ban")->ActiveSelf());
    f.network->ShowBanner("ban");
    EXPECT_TRUE(f.network->BannerView("ban")->ActiveSelf());
    f.Seconds(31.0);
    auto loads = [&] {
        auto h = f.Heard();
        return std::count(h.begin(), h.end(), "banner loaded");
    };
    // The first load plus the refreshes at about 15 s and 30 s make three within the 31 s.
    EXPECT_EQ(loads(), 3);
    f.network->StopBannerAutoRefresh("ban");
    f.Seconds(31.0);
    EXPECT_EQ(loads(), 3);
    f.network->DestroyBanner("ban");
    EXPECT_EQ(f.network->BannerView("ban"), nullptr);
}

TEST(LocalAdNetwork, TheConsentFormHoldsTheStartUntilThePlayerChoosesAndStoresTheChoice) {
    NetworkFixture f(true);
    f.network->InitializeSdk();
    f.Seconds(0.5);
    ASSERT_NE(f.network->ConsentView(), nullptr);
    // `HeardOf` waits for pending callbacks first, so this shows that the start is held back and
    // not merely slow.
    EXPECT_FALSE(f.HeardOf("initialised"));
    f.Press(f.network->ConsentView()->FindChild("Panel")->FindChild("Decline"));
    EXPECT_EQ(f.network->ConsentView(), nullptr);
    EXPECT_TRUE(f.HeardOf("initialised"));
    EXPECT_EQ(engine::Preferences::EngineStore().GetString(LocalAdNetwork::kPurposeConsentsKey, ""),
              "0000000000");
    // Once stored, the next start asks nothing; the consent service may still show it.
    LocalAdScript script;
    script.ConsentFlowEnabled = true;
    // A second network on the same stored preferences plays the part of the next start.
    LocalAdNetwork again(script);
    again.InitializeSdk();
    EXPECT_EQ(again.ConsentView(), nullptr);
    // Atomic because the callback may set it on the network's thread while the test thread reads
    // it.
    std::atomic<bool> done = false;
    again.ShowConsentFlow([&] { done = true; });
    ASSERT_NE(again.ConsentView(), nullptr);
    f.Press(again.ConsentView()->FindChild("Panel")->FindChild("Accept"));
    again.WaitForCallbacks();
    EXPECT_TRUE(done);
    EXPECT_EQ(engine::Preferences::EngineStore().GetString(LocalAdNetwork::kPurposeConsentsKey, ""),
              "1111111111");
}

TEST(LocalAdNetwork, TheDebuggerListsTheUnits) {
    NetworkFixture f;
    f.network->CreateBanner("ban", BannerPosition::BottomCenter);
    f.network->LoadRewardedAd("rew");
    // Gives the rewarded load time to finish, since its line is expected to end in "ready".
    f.Seconds(0.5);
    f.network->ShowMediationDebugger();
    ASSERT_NE(f.network->DebuggerView(), nullptr);
    const auto units =
        f.network->DebuggerView()->FindChild("Units")->GetComponent<engine::ui::Text>()->GetText();
    // The match includes the double spaces between the columns; on failure the whole text is
    // printed.
    EXPECT_NE(units.find("ban  (banner)"), std::string::npos) << units;
    EXPECT_NE(units.find("rew  (full screen)  ready"), std::string::npos) << units;
    f.Press(f.network->DebuggerView()->FindChild("Close"));
    EXPECT_EQ(f.network->DebuggerView(), nullptr);
}

}  // namespace
