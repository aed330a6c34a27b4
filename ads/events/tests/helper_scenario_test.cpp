#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/events/ad_trackers.h"
#include "ads/events/c_http_utils.h"
#include "ads/events/tests/helper_fixture.h"
#include "testing/waiting.h"

namespace com::plovra::helper {
namespace {

using fixture::AdInfo;
using fixture::HelperTest;
using fixture::kStart;
using fixture::WaitPending;

class HelperScenarioTest : public HelperTest {
protected:
    // Records the collector took with this name, in arrival order.
    std::vector<EventV1::GEvent> Named(const std::string& name) const {
        std::vector<EventV1::GEvent> out;
        for (const auto& e : collector_.Accepted())
            if (e.event_name() == name) out.push_back(e);
        return out;
    }
};

TEST_F(HelperScenarioTest, TheDeviceEventGoesTwoSecondsAfterTheStart) {
    Start();
    const auto before = CHttpUtils::RequestedForTests();
    Advance(1999);
    EXPECT_EQ(CHttpUtils::RequestedForTests(), before);
    Advance(1);
    WaitPosts(1);
    const auto device = Named("device_event");
    ASSERT_EQ(device.size(), 1u);
    EXPECT_EQ(device[0].event_type(), 7u);
    EXPECT_EQ(device[0].event_time(), static_cast<std::uint64_t>(kStart + 2000));
    EXPECT_EQ(device[0].apiv(), 3);
    EXPECT_EQ(device[0].platform(), "Android");
    EXPECT_FALSE(AdHelperCallbacks::Instance().ShouldReportDeviceDeviceInfo());
}

TEST_F(HelperScenarioTest, ASecondStartChangesNothing) {
    Start();
    AdHelper::Init(AdHelperConfigParam::AdHelperConfigParamBuild().SetDatabaseName("other").Build(), true,
                   true);
    EXPECT_FALSE(AdHelper::IsManualMode());
    EXPECT_FALSE(AdHelper::IsTestModeEnabled());
    EXPECT_EQ(AdHelper::GetConfigParam().DatabaseName, "adeventinfos");
}

TEST_F(HelperScenarioTest, ARewardedAdForLivesGivesItsThreeRecordsUnderOneRequestId) {
    Start();
    Advance(2000);
    WaitPosts(1);  // the device event
    const auto info = AdInfo("reward-unit", "REWARDED", "AppLovin", 0.012);
    AdHelper::LogAdChance(AdChance::rwd_freecoin, info.placement, info.adUnitIdentifier,
                          AdFormat::rewardedvideo);
    AdEventPort::Raise(MaxAdKind::Rewarded, MaxCallback::Loaded, info.adUnitIdentifier, info);
    Advance(1000);
    AdEventPort::Raise(MaxAdKind::Rewarded, MaxCallback::Displayed, info.adUnitIdentifier, info);
    Advance(30000);
    AdEventPort::Raise(MaxAdKind::Rewarded, MaxCallback::RewardReceived, info.adUnitIdentifier, info);
    AdEventPort::Raise(MaxAdKind::Rewarded, MaxCallback::Hidden, info.adUnitIdentifier, info);
    ThreadSwitcher::FlushForTests();
    WaitPosts(5);

    const auto summary = Named("request_summary");
    const auto impression = Named("ad_impression");
    const auto reward = Named("ad_reward");
    ASSERT_EQ(summary.size(), 1u);
    ASSERT_EQ(impression.size(), 1u);
    ASSERT_EQ(reward.size(), 1u);
    EXPECT_EQ(summary[0].event_type(), 0u);
    EXPECT_EQ(summary[0].request_id().size(), 32u);
    EXPECT_EQ(impression[0].request_id(), summary[0].request_id());
    EXPECT_EQ(reward[0].request_id(), summary[0].request_id());

    const auto& vendors = summary[0].event_meta().request_list();
    ASSERT_EQ(vendors.size(), 3);
    EXPECT_EQ(vendors[0].vendor(), "admob");
    EXPECT_EQ(vendors[0].load_result(), "NoFill#no fill");
    EXPECT_EQ(vendors[0].vendor_result_code(), "NoFill");
    EXPECT_EQ(vendors[0].id(), "adm-1");
    EXPECT_EQ(vendors[0].ecpm(), 0);
    EXPECT_EQ(vendors[1].vendor(), "applovin");
    EXPECT_EQ(vendors[1].load_result(), "match");
    EXPECT_EQ(vendors[1].id(), "reward-unit");
    EXPECT_DOUBLE_EQ(vendors[1].ecpm(), 12.0);
    EXPECT_EQ(vendors[2].load_result(), "unload");
    EXPECT_EQ(vendors[2].ecpm(), 0);
    EXPECT_EQ(vendors[2].extra().count("mintegral_app_id"), 1u);
    EXPECT_DOUBLE_EQ(summary[0].event_meta().ecpm(), 12.0);

    EXPECT_EQ(reward[0].event_meta().ad_finish(), 1);
    EXPECT_EQ(reward[0].event_meta().duration(), 30000);
    EXPECT_EQ(reward[0].event_meta().ad_chance_name(), "rwd_freecoin");
    EXPECT_EQ(Named("ad_chance").size(), 1u);
    EXPECT_EQ(AdHelperAdManager::CountForTests(AdFormat::rewardedvideo), 0u) << "the close removed it";
}

TEST_F(HelperScenarioTest, ABannerLoadIsItsImpressionAndARefreshIsANewRequest) {
    Start();
    const auto info = AdInfo("banner-unit", "BANNER", "Liftoff Monetize", 0.001);
    AdEventPort::Raise(MaxAdKind::Banner, MaxCallback::Loaded, info.adUnitIdentifier, info);
    Advance(30000);
    AdEventPort::Raise(MaxAdKind::Banner, MaxCallback::Loaded, info.adUnitIdentifier, info);
    ThreadSwitcher::FlushForTests();
    WaitPosts(5);  // with the device event
    const auto summary = Named("request_summary");
    const auto impression = Named("ad_impression");
    ASSERT_EQ(summary.size(), 2u);
    ASSERT_EQ(impression.size(), 2u);
    // The two workers may deliver them in either order; pair them by their time.
    for (const auto& s : summary) {
        int paired = 0;
        for (const auto& i : impression) {
            if (i.request_id() != s.request_id()) continue;
            ++paired;
            EXPECT_EQ(i.event_time(), s.event_time());
            EXPECT_EQ(i.event_meta().vendor(), "vungle");
        }
        EXPECT_EQ(paired, 1);
    }
    EXPECT_NE(summary[0].request_id(), summary[1].request_id());
}

struct ReturnCase {
    std::int64_t clickToBackground;
    bool reported;
};

class AdReturnTest : public HelperScenarioTest, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(AdReturnTest, ComingBackFromAClickedAdIsReportedWithItsDuration) {
    const auto c = GetParam();
    Start();
    Advance(2000);
    WaitPosts(1);
    const auto info = AdInfo("inter-unit", "INTER", "AppLovin", 0.02);
    AdEventPort::Raise(MaxAdKind::Interstitial, MaxCallback::Loaded, info.adUnitIdentifier, info);
    AdEventPort::Raise(MaxAdKind::Interstitial, MaxCallback::Displayed, info.adUnitIdentifier, info);
    Advance(500);
    AdEventPort::Raise(MaxAdKind::Interstitial, MaxCallback::Clicked, info.adUnitIdentifier, info);
    Advance(c.clickToBackground);
    engine::Lifecycle::Pause();
    Advance(20000);
    ThreadSwitcher::FlushForTests();
    const auto before = CHttpUtils::RequestedForTests();
    engine::Lifecycle::Resume();
    ThreadSwitcher::FlushForTests();
    const auto returns = CHttpUtils::RequestedForTests() - before;
    EXPECT_EQ(returns, c.reported ? 1u : 0u);
    WaitPosts(5 + returns);  // device, summary, impression, click, session
    const auto session = Named("session_duration_event");
    ASSERT_EQ(session.size(), 1u);
    EXPECT_EQ(session[0].event_type(), 9u);
    EXPECT_DOUBLE_EQ(session[0].event_meta().value(),
                     static_cast<double>(2500 + c.clickToBackground) / 1000.0);
    const auto back = Named("ad_return");
    ASSERT_EQ(back.size(), returns);
    if (c.reported) {
        EXPECT_EQ(back[0].event_meta().duration(), c.clickToBackground + 20000);
        EXPECT_EQ(back[0].request_id(), Named("ad_click").at(0).request_id());
    }
}

INSTANTIATE_TEST_SUITE_P(BackgroundAfterTheClick, AdReturnTest,
                         ::testing::Values(ReturnCase{1000, true}, ReturnCase{2999, true},
                                           ReturnCase{4000, false}));

TEST_F(HelperScenarioTest, AFailedDeviceEventIsSentAgainAtTheNextSessionStart) {
    collector_.SetStatus("device_event", 500);
    Start();
    Advance(2000);
    WaitPosts(1);
    ASSERT_TRUE(WaitPending(1));
    Advance(5000);
    WaitPosts(2);
    ASSERT_TRUE(corvane::testing::Eventually(
        [] { return AdHelperCallbacks::Instance().ShouldReportDeviceDeviceInfo(); }));
    collector_.SetStatus("device_event", 200);
    engine::Lifecycle::Pause();
    Advance(1000);
    engine::Lifecycle::Resume();
    ThreadSwitcher::FlushForTests();
    WaitPosts(4);  // session end and the device event again
    EXPECT_EQ(Named("device_event").size(), 1u);
    ASSERT_TRUE(corvane::testing::Eventually(
        [] { return !AdHelperCallbacks::Instance().ShouldReportDeviceDeviceInfo(); }));
    // A successful one is not sent again.
    const auto before = CHttpUtils::RequestedForTests();
    engine::Lifecycle::Pause();
    engine::Lifecycle::Resume();
    ThreadSwitcher::FlushForTests();
    EXPECT_EQ(CHttpUtils::RequestedForTests() - before, 1u) << "only the session end";
}

TEST_F(HelperScenarioTest, AChanceBeforeTheStartIsOnlyRecordedAndTheLastAnnouncementWins) {
    const auto before = CHttpUtils::RequestedForTests();
    AdHelper::LogAdChance(AdChance::int_levelstart, "level", "unit", AdFormat::interstitial);
    ThreadSwitcher::FlushForTests();
    EXPECT_EQ(CHttpUtils::RequestedForTests(), before);
    EXPECT_EQ(AdHeplerChanceUtils::GetAdChance("level"), "int_levelstart");
    Start();
    AdHelper::LogAdChance(AdChance::int_levelcomplete, "level", "unit", AdFormat::interstitial);
    AdHelper::LogSlotEvent(4, 0.25f);
    ThreadSwitcher::FlushForTests();
    WaitPosts(2);
    EXPECT_EQ(AdHeplerChanceUtils::GetAdChance("level"), "int_levelcomplete");
    ASSERT_EQ(Named("ad_chance").size(), 1u);
    EXPECT_EQ(Named("ad_chance")[0].event_meta().ad_chance_name(), "int_levelcomplete");
    ASSERT_EQ(Named("slot_event").size(), 1u);
    EXPECT_EQ(Named("slot_event")[0].event_meta().slot_id(), 4);
}

TEST_F(HelperScenarioTest, TwoActivitiesStartedAndOneStoppedDoNotEndTheSession) {
    AdHelperCallbacks::AndroidActivityLifecycleCallbacks listener;
    const auto before = CHttpUtils::RequestedForTests();
    listener.onActivityStarted();  // a full-screen ad's own activity
    listener.onActivityStopped();
    ThreadSwitcher::FlushForTests();
    EXPECT_EQ(CHttpUtils::RequestedForTests(), before);
    EXPECT_EQ(listener.ActivityCount(), 1);
    listener.onActivityStopped();
    ThreadSwitcher::FlushForTests();
    EXPECT_EQ(CHttpUtils::RequestedForTests() - before, 1u);
    EXPECT_EQ(listener.ActivityCount(), 0);
}

TEST_F(HelperScenarioTest, AManualHostReportsTheAppOpenTrackerItself) {
    Start(/*manualMode=*/true);
    EXPECT_FALSE(AdEventPort::HasListeners(MaxAdKind::Interstitial, MaxCallback::Loaded));
    const auto info = AdInfo("open-unit", "APPOPEN", "AppLovin", 0.003);
    AppOpenEvent::Tracker().ReportAdLoaded(info.adUnitIdentifier, info, 0);
    AppOpenEvent::Tracker().ReportAdDisplayed(info.adUnitIdentifier, info, 0);
    ThreadSwitcher::FlushForTests();
    WaitPosts(2);
    ASSERT_EQ(Named("ad_impression").size(), 1u);
    EXPECT_EQ(Named("ad_impression")[0].event_meta().ad_format(), "splash");
    EXPECT_EQ(Named("ad_impression")[0].event_meta().extra().at("IsManualMode"), "True");
}

}  // namespace
}  // namespace com::plovra::helper
