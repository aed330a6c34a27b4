#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/events/ad_event_port.h"
#include "ads/events/ad_helper.h"
#include "ads/events/thread_switcher.h"
#include "launch/modules/ad_launch_modules.h"
#include "launch/modules/tests/modules_support.h"
#include "remote_config/analytics/attribution_sdk.h"
#include "remote_config/analytics/ids.h"
#include "state/config/client_config.h"
#include "state/config/csv_table_source.h"

namespace modulestest {
namespace {

using Corvane::Launch::AppsFlyerLaunchModule;
using Corvane::Launch::AppTrackingRequestLaunchModule;
using Corvane::Launch::QxAdSDKLaunchModule;
using Infrastructure::Analytics::AttributionSdkStandIn;
using Done = std::function<void(LaunchState)>;

using AdModulesTest = ModulesTest;

TEST_F(AdModulesTest, AdModuleEndsInTheStateTheAdsLayerReportsWithOneCallback) {
    for (LaunchState reported : {LaunchState::Success, LaunchState::Fail, LaunchState::Ongoing}) {
        SCOPED_TRACE(static_cast<int>(reported));
        // Calls are counted by Uid over the whole test, so without this the second round would
        // count 2.
        finishCalls.clear();
        QxAdSDKLaunchModule ads([reported](const Done& done) {
            done(reported);
            done(LaunchState::Success);  // a second report changes nothing
        });
        Run(ads);
        // Ongoing is no final answer, so it ends as Fail just as Fail does. After a first report
        // of Fail, the later Success must neither flip the state nor add a callback.
        EXPECT_EQ(ads.State(), reported == LaunchState::Success ? LaunchState::Success : LaunchState::Fail);
        EXPECT_EQ(Calls(ads), 1);
    }
}

TEST_F(AdModulesTest, AdModuleWaitsForALateAnswerAndTheGameLayerSucceedsAtOnce) {
    Done later;
    // The layer only stores its callback, so Run returns while the module still waits.
    QxAdSDKLaunchModule ads([&later](const Done& done) { later = done; });
    Run(ads);
    EXPECT_EQ(ads.State(), LaunchState::Ongoing);
    EXPECT_EQ(Calls(ads), 0);
    later(LaunchState::Success);
    EXPECT_EQ(ads.State(), LaunchState::Success);
    EXPECT_EQ(Calls(ads), 1);

    // An answer that comes after the module is gone reaches nothing.
    {
        QxAdSDKLaunchModule gone([&later](const Done& done) { later = done; });
        Run(gone);
    }
    // The callback now held belongs to the destroyed module, so it must do nothing without relying
    // on that module being alive. A finish call would show up here as 2, because the Uid is
    // shared.
    later(LaunchState::Success);
    EXPECT_EQ(Calls(ads), 1);

    // Without a function there is no layer to wait for, so the module ends within Run.
    QxAdSDKLaunchModule game;
    Run(game);
    EXPECT_EQ(game.State(), LaunchState::Success);
    EXPECT_EQ(Calls(game), 2);  // both modules share the Uid
}

// The ads layer starts the helper once the mediation SDK is up; a layer's answer alone starts none.
TEST_F(AdModulesTest, TheAdModuleLeavesTheAdEventHelperToTheAdsLayer) {
    struct Case {
        const char* geSwitch;
        LaunchState reported;
        bool started;
    };
    // Neither the switch nor the reported state makes a difference: the expected start is false in
    // each row.
    for (const auto& c : std::vector<Case>{{"1", LaunchState::Success, false},
                                           {"0", LaunchState::Success, false},
                                           {"1", LaunchState::Fail, false}}) {
        SCOPED_TRACE(std::string(c.geSwitch) + " " + std::to_string(static_cast<int>(c.reported)));
        auto tables = Corvane::Config::CsvTableSource::Install();
        // The value goes into all five value columns, so the result does not depend on which
        // column the config picks.
        const std::string v = c.geSwitch;
        tables->SetTableText("config_client_game",
                             "Key,Value,U0_0,U1_0,U2_0,U0_2\nstring,string,string,string,string,string\n"
                             "-,-,-,-,-,-\nge_ad_sdk," +
                                 v + "," + v + "," + v + "," + v + "," + v + "\n");
        QxAdSDKLaunchModule ads([&c](const Done& done) { done(c.reported); });
        Run(ads);
        EXPECT_EQ(com::plovra::helper::AdHelper::HasInit(), c.started);
        EXPECT_EQ(com::plovra::helper::AdEventPort::HasListeners(com::plovra::helper::MaxAdKind::Rewarded,
                                                                 com::plovra::helper::MaxCallback::Loaded),
                  c.started)
            << "the trackers follow the mediation port";
        // These are statics that outlive the module; clearing them lets the next round start
        // without listeners and read the switch from its own table.
        com::plovra::helper::ThreadSwitcher::ClearForTests();  // the device event is not sent from here
        com::plovra::helper::AdHelperCallbacks::Instance().ResetForTests();
        com::plovra::helper::AdEventPort::ResetForTests();
        com::plovra::helper::AdHelper::ResetForTests();
        Corvane::Config::ClientConfig::ResetForTests();
    }
}

// A device that has no advertising id.
class NoAdvertisingId final : public ids::IIdsPlatform {
public:
    void init() override {}
    void setCUID(const std::string&) override {}
    // The other id is still answered, so the advertising id is the one thing this device lacks.
    ids::PlatformCUID getCUID() override { return {{"uuid-1", "UUID"}, "NOT_ERR"}; }
    ids::PlatformPair getGAID() override { return {"", "NOT_GOT"}; }
    // Both async forms answer before they return, so the module has its result without a further
    // frame.
    void getCUIDAsync(std::function<void(const ids::PlatformCUID&)> done) override { done(getCUID()); }
    void getGAIDAsync(std::function<void(const ids::PlatformPair&)> done) override { done(getGAID()); }
};

TEST_F(AdModulesTest, NoAdvertisingIdStartsNoAttribution) {
    ids::IDs::SetPlatformForTests(std::make_shared<NoAdvertisingId>());
    AppsFlyerLaunchModule appsFlyer;
    Run(appsFlyer);
    // Null brings back the default platform, which does supply an id.
    ids::IDs::SetPlatformForTests(nullptr);
    // A missing id is a normal end, not a failure.
    EXPECT_EQ(appsFlyer.State(), LaunchState::Success);
    EXPECT_EQ(Calls(appsFlyer), 1);
    EXPECT_TRUE(AttributionSdkStandIn::Instance().Calls().empty());
}

TEST_F(AdModulesTest, TheDevicesAdvertisingIdStartsTheAttribution) {
    ids::IDs::SetPlatformForTests(nullptr);
    const std::string gaid = ids::IDs::Instance().GetGAIDPair().first;
    // An empty id would lead to no start at all, and the comparison below would then fail for a
    // misleading reason.
    ASSERT_FALSE(gaid.empty());
    AppsFlyerLaunchModule appsFlyer;
    Run(appsFlyer);
    EXPECT_EQ(AttributionSdkStandIn::Instance().Calls(),
              (std::vector<std::string>{"SetCustomerUserId " + gaid, "StartSDK"}));
}

TEST_F(AdModulesTest, AnAdvertisingIdIsTheCustomerUserIdBeforeTheStart) {
    // The callback is called directly, with no module run. An empty id must leave the call list
    // empty, so the exact list below holds the calls of the second answer alone.
    AppsFlyerLaunchModule::GAIDCB().OnComplete("", QxFramework::IDsError::NOT_GOT);
    EXPECT_TRUE(AttributionSdkStandIn::Instance().Calls().empty());
    AppsFlyerLaunchModule::GAIDCB().OnComplete("38400000-8cf0-11bd-b23e-10b96e40000d",
                                               QxFramework::IDsError::NOT_ERR);
    EXPECT_EQ(
        AttributionSdkStandIn::Instance().Calls(),
        (std::vector<std::string>{"SetCustomerUserId 38400000-8cf0-11bd-b23e-10b96e40000d", "StartSDK"}));
}

TEST_F(AdModulesTest, TrackingModuleEndsWithinItsFirstStepAndReports) {
    std::vector<std::string> sent;
    // Stands in for the server log and keeps just the event names, so the check covers which
    // events were sent and in what order.
    Basic::Tracking::AdTrackingRequester::SetServerLog(
        [&sent](int, const std::string& name, const Logic::Dictionary&) { sent.push_back(name); });
    AppTrackingRequestLaunchModule tracking;
    Run(tracking);
    EXPECT_EQ(tracking.State(), LaunchState::Success);
    EXPECT_EQ(Calls(tracking), 1);
    EXPECT_EQ(sent, std::vector<std::string>{"ios_att_will_show"});
}

}  // namespace
}  // namespace modulestest
