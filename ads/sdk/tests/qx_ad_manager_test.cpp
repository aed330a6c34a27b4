// The ad manager over the scripted SDK in a running engine: the session's first loads by the
// start flags, the rewarded show's single outcome whatever order the SDK's events come in, the
// show-interceptor chain, and the listener faults that must not cost a reward.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ads/sdk/tests/ad_test_host.h"

namespace {

using namespace adtest;
using Corvane::Ads::Mediation::ScriptedInit;
using Corvane::Ads::Mediation::ScriptedShow;

// Has to run before Init so that the ids are there when the SDK comes up. The second interstitial
// id shows that the start loads the first unit alone.
void Units(TestHost& host) {
    host.config["ad_banner_id"] = std::string("ban");
    host.config["dynamic_ad_interstitial_id"] = std::vector<std::string>{"int1", "int2"};
    host.config["dynamic_ad_reward_id"] = std::vector<std::string>{"rew1"};
}

// Keeps the calls that begin with "Load" or "CreateBanner", in the order made; rfind with position
// 0 is a prefix test. Shows and other calls drop out, so a case can compare the whole list.
std::vector<std::string> LoadCalls(const Corvane::Ads::Mediation::ScriptedMediationSdk& sdk) {
    std::vector<std::string> out;
    for (const auto& c : sdk.Calls())
        if (c.rfind("Load", 0) == 0 || c.rfind("CreateBanner", 0) == 0) out.push_back(c);
    return out;
}

TEST(QxAdManager, AtSdkReadyTheBannerIsMadeAndLoadsFollowTheStartFlags) {
    struct Case {
        bool startRequest;
        bool askedInterstitial, askedReward;
        std::vector<std::string> loads;
    };
    // The two ways of loading differ in order: the start flag loads the interstitial before the
    // rewarded ad, the stored requests the rewarded ad first. The banner is made in each case,
    // ahead of the loads.
    const std::vector<Case> cases = {
        {true, false, false, {"CreateBanner ban", "LoadInterstitial int1", "LoadRewardedAd rew1"}},
        {false, false, false, {"CreateBanner ban"}},
        {false, true, true, {"CreateBanner ban", "LoadRewardedAd rew1", "LoadInterstitial int1"}},
        {false, true, false, {"CreateBanner ban", "LoadInterstitial int1"}},
    };
    for (const auto& c : cases) {
        AdLayerFixture f;
        Units(*f.host);
        // Written before Init, as a request stored by an earlier session would be.
        if (c.askedInterstitial) f.host->prefs["adSDk_first_request_Interstitial"] = 1;
        if (c.askedReward) f.host->prefs["adSDk_first_request_Reward"] = 1;
        auto b = f.Builder();
        b.SetInitStartRequestConfig(c.startRequest);
        f.Init(b);
        EXPECT_TRUE(QxAdManager::hasInit());
        // Init returns before the SDK is ready; readiness arrives with the pump below.
        EXPECT_FALSE(QxAdManager::MaxInitSuccess());
        f.Pump();
        EXPECT_TRUE(QxAdManager::MaxInitSuccess());
        EXPECT_EQ(LoadCalls(*f.sdk), c.loads) << c.startRequest << c.askedInterstitial << c.askedReward;
        EXPECT_EQ(f.es->Named("ad_initialization").size(), 1u);
    }
}

TEST(QxAdManager, AFirstRequestBeforeALateSdkLoadsWhenTheSdkComesUp) {
    AdLayerFixture f;
    Units(*f.host);
    // With Late the pump does not finish the SDK's start; CompleteInit does, so the test chooses
    // the moment.
    f.sdk->ScriptInit(ScriptedInit::Late);
    auto b = f.Builder();
    b.SetInitStartRequestConfig(false);
    f.Init(b);
    // Asked twice while the SDK is down: the request is remembered, not counted, so one load
    // follows.
    QxAdManager::FirstRequestReward();
    QxAdManager::FirstRequestReward();
    f.Pump();
    EXPECT_EQ(f.sdk->CountCalls("LoadRewardedAd"), 0);
    f.sdk->CompleteInit();
    f.Pump();
    EXPECT_EQ(f.sdk->CountCalls("LoadRewardedAd"), 1);
    // The stored 1 is the value that makes a later session load the rewarded ad at SDK ready
    // without the start flag.
    EXPECT_EQ(std::get<int>(f.host->prefs["adSDk_first_request_Reward"]), 1);
}

TEST(QxAdManager, EachShowOrderEndsInOneOutcome) {
    struct Case {
        ScriptedShow show;
        std::string outcome;
    };
    // Wherever the reward is reported, early or twice, it pays once; the scripts without a reward
    // end as closed, including the one that sends no event at all.
    const std::vector<Case> cases = {
        {ScriptedShow::Normal, "rewarded"},          {ScriptedShow::RewardBeforeDisplay, "rewarded"},
        {ScriptedShow::DuplicateReward, "rewarded"}, {ScriptedShow::ClosedEarly, "closed"},
        {ScriptedShow::DisplayFailure, "closed"},    {ScriptedShow::NoEvent, "closed"},
    };
    for (const auto& c : cases) {
        AdLayerFixture f;
        Units(*f.host);
        f.Init();
        f.Pump();
        ASSERT_TRUE(QxAdManager::IsReady(AdType::Reward));
        // Set after the loads, so the script affects the show and not the readiness checked above.
        f.sdk->ScriptShow(c.show);
        auto listener = std::make_shared<RecordingListener>();
        QxAdManager::ShowRewarded("level_end", listener);
        EXPECT_TRUE(listener->outcomes.empty());
        // Ten seconds is well past the wait of about four seconds that ends a silent ad. A second
        // outcome would also have had time to arrive and would make the list longer than one.
        f.Advance(10.0);
        EXPECT_EQ(listener->outcomes, std::vector<std::string>{c.outcome}) << static_cast<int>(c.show);
    }
}

TEST(QxAdManager, ARewardedAdThatReportsNothingEndsAfterAboutFourSecondsOfGameTime) {
    AdLayerFixture f;
    Units(*f.host);
    f.Init();
    f.Pump();
    f.sdk->ScriptShow(ScriptedShow::NoEvent);
    auto listener = std::make_shared<RecordingListener>();
    QxAdManager::ShowRewarded("level_end", listener);
    // 3.8 and then 0.4 more put the end between 3.8 and 4.2 seconds, which leaves room for the
    // frame steps.
    f.Advance(3.8);
    EXPECT_TRUE(listener->outcomes.empty());
    f.Advance(0.4);
    EXPECT_EQ(listener->outcomes, std::vector<std::string>{"closed"});
}

TEST(QxAdManager, NothingReadyTellsTheListenerBeforeTheCallReturns) {
    AdLayerFixture f;
    Units(*f.host);
    // Set before Init, because the first loads start when the SDK is ready and have to find no
    // fill.
    f.sdk->SetFallbackLoad({.Fill = false});
    f.Init();
    f.Pump();
    auto listener = std::make_shared<RecordingListener>();
    QxAdManager::ShowRewarded("shop", listener);
    // Checked with no pump or frame after the show. An ad that does start gives its outcome later.
    EXPECT_EQ(listener->outcomes, std::vector<std::string>{"not_ready"});
    // The chance and the will-show are reported even though no ad could be shown.
    EXPECT_EQ(f.es->Named("ad_chance").size(), 1u);
    EXPECT_EQ(f.es->Named("ad_willshow").size(), 1u);
    // No ad covers the game, so its focus is left alone.
    EXPECT_TRUE(f.host->focusCalls.empty());
    EXPECT_EQ(f.sdk->CountCalls("ShowRewardedAd"), 0);
}

// Gives a fixed answer and counts how often it is asked. Its reason has no bar at the end; the
// manager adds that when it joins the reasons.
class Blocker final : public AdLoad::IAdShowInterceptor {
public:
    Blocker(bool block, std::string reason) : block_(block), reason_(std::move(reason)) {}
    bool OnAdShowInterceptor(AdType, const std::string&) override {
        ++asked;
        return block_;
    }
    std::string InterceptorReason() override { return reason_; }
    int asked = 0;

private:
    bool block_;
    std::string reason_;
};

TEST(QxAdManager, EveryShowInterceptorIsAskedAndTheReasonsEachEndWithABar) {
    struct Case {
        std::vector<bool> blocks;
        std::string reason;  // empty: not blocked
    };
    // An interceptor that lets the show pass adds nothing: with A passing and B blocking the
    // reason is "B|", not "A|B|".
    const std::vector<Case> cases = {
        {{true, true}, "A|B|"},
        {{true, false}, "A|"},
        {{false, true}, "B|"},
        {{false, false}, ""},
    };
    for (const auto& c : cases) {
        AdLayerFixture f;
        Units(*f.host);
        auto a = std::make_shared<Blocker>(c.blocks[0], "A");
        auto b = std::make_shared<Blocker>(c.blocks[1], "B");
        auto builder = f.Builder();
        builder.SetAdShowInterceptors({a, b});
        f.Init(builder);
        f.Pump();
        // A mere question: it asks both interceptors but reports no hindrance, which the next
        // check confirms.
        EXPECT_EQ(QxAdManager::CanShowAd(AdType::Interstitial, "pass"), c.reason.empty());
        EXPECT_TRUE(f.es->Named("ad_willshow_hinder").empty());
        QxAdManager::ShowInterstitial("pass");
        // One ask from CanShowAd and one from ShowInterstitial. B is asked twice as well even when
        // A has already blocked, since the chain does not stop at the first refusal.
        EXPECT_EQ(a->asked, 2);
        EXPECT_EQ(b->asked, 2);
        auto hinders = f.es->Named("ad_willshow_hinder");
        if (c.reason.empty()) {
            EXPECT_TRUE(hinders.empty());
            EXPECT_EQ(f.sdk->CountCalls("ShowInterstitial"), 1);
        } else {
            ASSERT_EQ(hinders.size(), 1u);
            EXPECT_EQ(std::get<std::string>(*hinders[0].params.Find("reason")), c.reason);
            EXPECT_EQ(f.sdk->CountCalls("ShowInterstitial"), 0);
        }
    }
}

class ThrowingListener final : public Interceptor::QxAdDefaultListener {
public:
    void OnAdLoaded(const Ad::QxAdInfo&) override { throw std::runtime_error("listener fault"); }
};

// Loads and rewards reach a listener through two registrations, so this one implements both
// interfaces and is added to both lists.
class CountingListener final : public Interceptor::QxAdDefaultListener,
                               public AdListener::QxRewardedAdListener {
public:
    void OnAdLoaded(const Ad::QxAdInfo&) override { ++loads; }
    void OnUserRewarded(const Ad::QxAdInfo&, const Ad::QxReward&) override { ++rewards; }
    int loads = 0;
    int rewards = 0;
};

TEST(QxAdManager, AThrowingListenerIsLoggedAndTheListenersAfterItStillHearTheEvent) {
    AdLayerFixture f;
    Units(*f.host);
    f.Init();
    // Added first, so that the counter stands behind the fault. Both are added before the pump,
    // which is when the loads arrive.
    auto thrower = std::make_shared<ThrowingListener>();
    auto counter = std::make_shared<CountingListener>();
    QxAdManager::AddQxAdListener(thrower);
    QxAdManager::AddQxAdListener(counter);
    QxAdManager::AddQxRewardedAdListener(counter);
    f.Pump();
    // The same object is also in the rewarded list, yet the rewarded load counts once: 1 + 1 + 1 =
    // 3.
    EXPECT_EQ(counter->loads, 3);  // banner, interstitial, rewarded
    // The exception is caught by the layer and ends up with the host as a logged fatal.
    EXPECT_FALSE(f.host->fatals.empty());
    auto listener = std::make_shared<RecordingListener>();
    QxAdManager::ShowRewarded("level_end", listener);
    f.Advance(1.0);
    EXPECT_EQ(listener->outcomes, std::vector<std::string>{"rewarded"});
    EXPECT_EQ(counter->rewards, 1);
}

TEST(QxAdManager, OnlyRewardedEventsMoveTheRewardWatchdogs) {
    AdLayerFixture f;
    Units(*f.host);
    f.Init();
    f.Pump();
    f.sdk->ScriptShow(ScriptedShow::NoEvent);
    auto listener = std::make_shared<RecordingListener>();
    QxAdManager::ShowRewarded("level_end", listener);
    f.Advance(0.5);
    // A banner reload is handed out as a display too; it must not arm the 2 s reward watchdog.
    f.sdk->LoadBanner("ban");
    // This reaches 3.5 s after the show. A watchdog armed by the banner at 0.5 s would have closed
    // the ad at about 2.5 s, while the wait of about four seconds is not over yet.
    f.Advance(3.0);
    EXPECT_TRUE(listener->outcomes.empty());
    Corvane::Ads::Mediation::AdInfo info;
    info.AdUnitIdentifier = "rew1";
    // Fired by hand, since the script sends no event; the show is still open and takes the reward.
    f.sdk->Events().Rewarded.OnAdReceivedReward("rew1", {"coin", 1}, info);
    f.Advance(0.2);
    EXPECT_EQ(listener->outcomes, std::vector<std::string>{"rewarded"});
}

TEST(QxAdManager, WithoutStoredPurposesTheSdkIsToldConsentOnlyWhenTheHostGrantedIt) {
    struct Case {
        std::string purposes;
        bool granted;
        bool told;
        bool consent;
    };
    // Without stored purposes the SDK is told either way, a refusal included. With "1111" stored
    // it is told nothing, so its consent value stays false whatever the host granted.
    const std::vector<Case> cases = {
        {"", true, true, true},
        {"", false, true, false},
        {"1111", true, false, false},
        {"1111", false, false, false},
    };
    for (const auto& c : cases) {
        AdLayerFixture f;
        Units(*f.host);
        f.purposes = c.purposes;
        auto b = f.Builder();
        b.SetIsGranted(c.granted);
        f.Init(b);
        f.Pump();
        EXPECT_EQ(f.sdk->ConsentSet(), c.told) << c.purposes << c.granted;
        EXPECT_EQ(f.sdk->HasUserConsent(), c.consent) << c.purposes << c.granted;
    }
}

TEST(QxAdManager, BannersAreMadeOncePerUnitAndDestroyLeavesTheFullScreenAds) {
    AdLayerFixture f;
    Units(*f.host);
    f.Init();
    f.Pump();
    // Hiding keeps the banner object, so the next show reuses it and the count stays at the one
    // made at SDK ready.
    QxAdManager::HideBanner();
    QxAdManager::ShowBanner("home");
    EXPECT_EQ(f.sdk->CountCalls("CreateBanner"), 1);
    const auto before = QxAdManager::AdCount();
    QxAdManager::DestroyBanner();
    // One object fewer: the interstitial and rewarded ads are still held.
    EXPECT_EQ(QxAdManager::AdCount(), before - 1);
    QxAdManager::ShowBanner("home");
    EXPECT_EQ(f.sdk->CountCalls("CreateBanner"), 2);
    // A unit made as one format is that object under another.
    EXPECT_EQ(QxAdManager::RetrieveQxAd("int1", AdType::Reward)->ClassName(), "QxInterstitialAd");
}

}  // namespace
