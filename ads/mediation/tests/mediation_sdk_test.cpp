// The port's multicast and the scripted peer: every subscriber hears an event even when one
// throws; loads answer their scripts in order and only when the test delivers them; each show
// order gives the events it names.
#include "ads/mediation/mediation_sdk.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/mediation/scripted_mediation_sdk.h"

namespace {

using namespace Corvane::Ads::Mediation;

// The throwing listener is added between the two that record, so an exception that escaped the
// multicast would keep "c" from hearing u1.
TEST(MediationMulticast, EveryListenerHearsTheEventAndRemovedOnesDoNot) {
    Multicast<std::string, AdInfo> event;
    std::vector<std::string> heard;
    event.Add([&](const std::string& u, const AdInfo&) { heard.push_back("a " + u); });
    event.Add([](const std::string&, const AdInfo&) { throw std::runtime_error("listener fault"); });
    // Add returns the token that Remove needs; the listeners that stay for the whole test let
    // theirs go.
    auto c = event.Add([&](const std::string& u, const AdInfo&) { heard.push_back("c " + u); });
    event("u1", AdInfo{});
    event.Remove(c);
    event("u2", AdInfo{});
    EXPECT_EQ(heard, (std::vector<std::string>{"a u1", "c u1", "a u2"}));
}

TEST(ScriptedMediationSdk, LoadsAnswerTheirScriptsInOrderWhenDelivered) {
    ScriptedMediationSdk sdk;
    // Each entry answers one load, first come first served: the first LoadInterstitial fails with
    // no network, the second fills with an eCPM of 2.5.
    sdk.ScriptLoads("inter",
                    {{.Fill = false, .ErrorCode = ErrorCode::kNoNetwork}, {.Fill = true, .Ecpm = 2.5}});
    std::vector<std::string> heard;
    sdk.Events().Interstitial.OnAdLoaded.Add([&](const std::string& u, const AdInfo& i) {
        heard.push_back("loaded " + u + " " + std::to_string(i.Revenue));
    });
    sdk.Events().Interstitial.OnAdLoadFailed.Add([&](const std::string& u, const ErrorInfo& e) {
        heard.push_back("failed " + u + " " + std::to_string(e.Code));
    });
    sdk.LoadInterstitial("inter");
    sdk.LoadInterstitial("inter");
    // Both loads are still waiting here. A load call neither raises an event nor makes the ad
    // ready until Deliver runs.
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(sdk.IsInterstitialReady("inter"));
    sdk.Deliver();
    // Revenue is per impression while eCPM is per thousand: 2.5 / 1000 = 0.0025, which
    // std::to_string prints with six decimals.
    EXPECT_EQ(heard, (std::vector<std::string>{"failed inter -1009", "loaded inter 0.002500"}));
    EXPECT_TRUE(sdk.IsInterstitialReady("inter"));
}

TEST(ScriptedMediationSdk, EachShowOrderGivesItsEvents) {
    struct Case {
        ScriptedShow show;
        std::vector<std::string> events;
    };
    // The lists are compared whole, so a missing, extra or misplaced event fails the case. NoEvent
    // expects silence, and DisplayFailure expects its error alone, without "displayed" or
    // "hidden".
    const std::vector<Case> cases = {
        {ScriptedShow::Normal, {"displayed", "revenue", "reward", "hidden"}},
        {ScriptedShow::RewardBeforeDisplay, {"reward", "displayed", "revenue", "hidden"}},
        {ScriptedShow::DuplicateReward, {"displayed", "revenue", "reward", "reward", "hidden"}},
        {ScriptedShow::ClosedEarly, {"displayed", "revenue", "hidden"}},
        {ScriptedShow::NoEvent, {}},
        {ScriptedShow::DisplayFailure, {"display failed -4205"}},
    };
    for (const auto& c : cases) {
        // A fresh peer for each case keeps scripts, loaded ads and listeners from leaking into the
        // next one.
        ScriptedMediationSdk sdk;
        std::vector<std::string> heard;
        auto& r = sdk.Events().Rewarded;
        r.OnAdDisplayed.Add([&](const std::string&, const AdInfo&) { heard.push_back("displayed"); });
        r.OnAdRevenuePaid.Add([&](const std::string&, const AdInfo&) { heard.push_back("revenue"); });
        r.OnAdHidden.Add([&](const std::string&, const AdInfo&) { heard.push_back("hidden"); });
        r.OnAdReceivedReward.Add(
            [&](const std::string&, const Reward&, const AdInfo&) { heard.push_back("reward"); });
        r.OnAdDisplayFailed.Add([&](const std::string&, const ErrorInfo& e, const AdInfo&) {
            heard.push_back("display failed " + std::to_string(e.Code));
        });
        sdk.LoadRewardedAd("rew");
        // The load has to be delivered before the show, so that there is a ready ad to show; the
        // second Deliver then hands over the events of the show itself.
        sdk.Deliver();
        sdk.ScriptShow(c.show);
        sdk.ShowRewardedAd("rew", "place", "");
        sdk.Deliver();
        EXPECT_EQ(heard, c.events) << static_cast<int>(c.show);
        // The show uses up the loaded ad in all six cases, also when no event came or the display
        // failed.
        EXPECT_FALSE(sdk.IsRewardedAdReady("rew"));
    }
}

TEST(ScriptedMediationSdk, InitReportsOnDeliverLateOnlyWhenCompletedMissingNever) {
    for (auto init : {ScriptedInit::OnDeliver, ScriptedInit::Late, ScriptedInit::Missing}) {
        ScriptedMediationSdk sdk;
        int heard = 0;
        sdk.Events().OnSdkInitialized.Add([&](const SdkConfiguration&) { ++heard; });
        sdk.ScriptInit(init);
        sdk.InitializeSdk();
        sdk.Deliver();
        // One Deliver is enough for OnDeliver only; Late and Missing both stay at 0 here.
        EXPECT_EQ(heard, init == ScriptedInit::OnDeliver ? 1 : 0);
        if (init == ScriptedInit::Late) {
            // CompleteInit releases the late answer, and the listener is checked after one more
            // Deliver.
            sdk.CompleteInit();
            sdk.Deliver();
            EXPECT_EQ(heard, 1);
            EXPECT_TRUE(sdk.IsInitialized());
        }
    }
}

}  // namespace
