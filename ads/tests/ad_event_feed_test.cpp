// The mediation SDK's callbacks, fired on the SDK's own thread, reach the ad-event helper's port
// converted and on the main thread, in the SDK's order; one SDK is fed once.
#include "ads/ad_event_feed.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ads/events/ad_event_port.h"
#include "ads/events/ad_helper_main_loom.h"
#include "ads/mediation/scripted_mediation_sdk.h"
#include "engine/engine.h"

namespace {

using Corvane::Ads::AdEventFeed;
using namespace com::plovra::helper;
namespace Mediation = Corvane::Ads::Mediation;

// What a listener was given, stored so that the checks can run after the callback has returned. An
// empty info or error means that the callback carried none.
struct Heard {
    MaxAdKind kind;
    MaxCallback callback;
    std::string unit;
    std::optional<MaxAdInfo> info;
    std::optional<MaxErrorInfo> error;
    bool onMain = false;
};

class AdEventFeedTest : public ::testing::Test {
protected:
    void SetUp() override {
        Mediation::SetSdk(std::make_shared<Mediation::ScriptedMediationSdk>());
        AdHelperMainLoom::Initialize();
        engine_.RunFrames(1);
        // Two kinds times six callbacks give twelve listeners. An event outside these pairs would
        // not be recorded.
        for (auto kind : {MaxAdKind::Rewarded, MaxAdKind::Banner})
            for (auto callback :
                 {MaxCallback::Loaded, MaxCallback::LoadFailed, MaxCallback::Displayed,
                  MaxCallback::DisplayFailed, MaxCallback::RewardReceived, MaxCallback::Collapsed})
                AdEventPort::Listen(kind, callback, [this, kind, callback](const MaxCallbackArgs& a) {
                    // The thread is asked for here, inside the callback; later checks run on the
                    // main thread and could not tell.
                    Heard h{kind, callback, a.adUnitId, {}, {}, AdHelperMainLoom::IsOnMainThread()};
                    if (a.info) h.info = *a.info;
                    if (a.error) h.error = *a.error;
                    heard.push_back(std::move(h));
                });
    }
    // The feed comes off first, while its SDK is still the current one; the SDK itself goes last.
    void TearDown() override {
        AdEventFeed::Uninstall();
        AdEventPort::ResetForTests();
        AdHelperMainLoom::ResetForTests();
        Mediation::SetSdk(nullptr);
    }
    // Fires as the SDK does: from a thread of its own.
    static void OnSdkThread(const std::function<void()>& fire) { std::thread(fire).join(); }

    // One network response for each of the three load states, with different latencies and codes,
    // so that a mixed-up field or state would show.
    static Mediation::AdInfo Info(const std::string& unit) {
        Mediation::AdInfo info;
        info.AdUnitIdentifier = unit;
        info.AdFormat = "REWARDED";
        info.NetworkName = "AppLovin";
        info.Placement = "lives";
        info.Revenue = 0.002;
        info.Waterfall.Name = "local";
        using S = Mediation::NetworkResponse::State;
        info.Waterfall.NetworkResponses = {{"Google AdMob", S::Fail, 120, 204, "no fill"},
                                           {"AppLovin", S::Load, 80, 0, ""},
                                           {"Mintegral", S::NoAttempt, 0, 0, ""}};
        return info;
    }

    engine::Engine engine_;
    std::vector<Heard> heard;
};

TEST_F(AdEventFeedTest, CallbacksFromTheSdksThreadArriveConvertedOnTheMainThreadInOrder) {
    AdEventFeed::Install();
    auto& events = Mediation::Sdk().Events();
    Mediation::ErrorInfo error;
    error.Code = Mediation::ErrorCode::kNoFill;
    error.Message = "No fill";
    // All six events come from one thread, which gives them a fixed order. It is joined before the
    // call returns, so heard can be read afterwards without a lock.
    OnSdkThread([&] {
        events.Rewarded.OnAdLoaded("rw", Info("rw"));
        events.Rewarded.OnAdDisplayed("rw", Info("rw"));
        events.Rewarded.OnAdReceivedReward("rw", Mediation::Reward{"coin", 1}, Info("rw"));
        events.Rewarded.OnAdDisplayFailed("rw", error, Info("rw"));
        events.Banner.OnAdLoadFailed("bn", error);
        events.Banner.OnAdCollapsed("bn", Info("bn"));
    });
    EXPECT_TRUE(heard.empty()) << "nothing before the main thread's next frame";
    // One frame is enough to hand on all the waiting events.
    engine_.RunFrames(1);

    // The very order fired above. A display failure after a reward passes as well: the feed hands
    // events on without judging their sequence.
    const std::vector<std::pair<MaxAdKind, MaxCallback>> order = {
        {MaxAdKind::Rewarded, MaxCallback::Loaded},         {MaxAdKind::Rewarded, MaxCallback::Displayed},
        {MaxAdKind::Rewarded, MaxCallback::RewardReceived}, {MaxAdKind::Rewarded, MaxCallback::DisplayFailed},
        {MaxAdKind::Banner, MaxCallback::LoadFailed},       {MaxAdKind::Banner, MaxCallback::Collapsed}};
    // Stops the test on a wrong count, since the loop and the checks below index into heard.
    ASSERT_EQ(heard.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(heard[i].kind, order[i].first) << i;
        EXPECT_EQ(heard[i].callback, order[i].second) << i;
        EXPECT_TRUE(heard[i].onMain) << i;
    }
    const auto& loaded = *heard[0].info;
    EXPECT_EQ(heard[0].unit, "rw");
    EXPECT_EQ(loaded.adUnitIdentifier, "rw");
    EXPECT_EQ(loaded.networkName, "AppLovin");
    EXPECT_EQ(loaded.placement, "lives");
    EXPECT_DOUBLE_EQ(loaded.revenue, 0.002);
    ASSERT_TRUE(loaded.waterfallInfo);
    const auto& responses = loaded.waterfallInfo->networkResponses;
    ASSERT_EQ(responses.size(), 3u);
    using S = MaxNetworkResponse::AdLoadState;
    // The converted enum has other names: Fail becomes FailedToLoad, Load becomes AdLoaded and
    // NoAttempt becomes AdLoadNotAttempted. The order of the networks is kept.
    EXPECT_EQ(responses[0].loadState, S::FailedToLoad);
    EXPECT_EQ(responses[0].errorCode, 204);
    EXPECT_EQ(responses[0].latencyMillis, 120);
    EXPECT_EQ(responses[1].loadState, S::AdLoaded);
    EXPECT_EQ(responses[2].loadState, S::AdLoadNotAttempted);
    EXPECT_EQ(responses[2].mediatedNetworkName, "Mintegral");
    // A display failure carries an error besides the ad's info; the load failure in heard[4] was
    // fired with an error alone.
    ASSERT_TRUE(heard[3].error);
    EXPECT_EQ(heard[3].error->code, Mediation::ErrorCode::kNoFill);
    EXPECT_EQ(heard[4].error->message, "No fill");
    // The waterfall is left unset rather than handed on as an empty one, so a listener can tell
    // the two apart.
    EXPECT_FALSE(heard[4].error->waterfallInfo) << "a failure without a waterfall has none";
}

TEST_F(AdEventFeedTest, OneSdkIsFedOnceAndAReplacedOneNoLonger) {
    AdEventFeed::Install();
    // The second call adds no second set of handlers, or the one load below would be heard twice.
    AdEventFeed::Install();
    auto& first = Mediation::Sdk();
    first.Events().Rewarded.OnAdLoaded("rw", Info("rw"));
    // Fired on the main thread, the event skips the wait for the next frame, so no frame is run
    // here.
    EXPECT_EQ(heard.size(), 1u) << "on the main thread at once";

    Mediation::SetSdk(std::make_shared<Mediation::ScriptedMediationSdk>());
    // Being installed is tied to the current SDK: a new one counts as not fed until Install runs
    // again, even without an Uninstall.
    EXPECT_FALSE(AdEventFeed::IsInstalled());
    AdEventFeed::Install();
    first.Events().Rewarded.OnAdLoaded("rw", Info("rw"));
    Mediation::Sdk().Events().Rewarded.OnAdLoaded("new", Info("new"));
    // One event from before the change and one from the new SDK.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].unit, "new");
}

}  // namespace
