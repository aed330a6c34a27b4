/*
 * Tests the ad tracking request on a platform where no permission prompt is needed: it logs one
 * analytics event and runs the caller's callback straight away. The fixture replaces the server
 * log with a recorder and keeps stored data in a temporary directory. Resetting the cached state
 * imitates a restart, so a test can compare a first launch with a later one. QxFAppInfo::Init
 * comes before each request, since the event reports whether this is the first launch.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/logic/object.h"
#include "core/platform/qx_f_app_info.h"
#include "core/platform/qx_preferences.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/platform/preferences.h"
#include "launch/framework/switches/ad_tracking_requester.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Basic::Tracking::AdTrackingRequester;
using Basic::Tracking::AdTrackingRequesterRequestOpportunity;

struct Sent {
    int mask;
    std::string name;
    Logic::Dictionary params;
};

class TrackingTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::AppPaths::SetDataPath(dir_.Path());
        // Clears state left in this process by earlier tests, once the data path points at the
        // temporary directory.
        NewProcess();
        AdTrackingRequester::SetServerLog(
            [this](int mask, const std::string& name, const Logic::Dictionary& params) {
                sent.push_back({mask, name, params});
            });
    }
    void TearDown() override {
        // The recorder captures this, so it is removed before the fixture goes away.
        AdTrackingRequester::SetServerLog(nullptr);
        NewProcess();
        engine::AppPaths::SetDataPath({});
    }
    // Drops in-memory state only. Values already stored must survive, as the second launch below
    // depends on reading one back.
    static void NewProcess() {
        QxFramework::QxFAppInfo::ResetForTests();
        QxFramework::QxPreferences::SetPlatformApiForTests(nullptr);
        engine::Preferences::ResetForTests();
    }
    void Request() {
        AdTrackingRequester::RequestWhenNeededWithOpportunity(
            AdTrackingRequesterRequestOpportunity::ColdStart, [this] { ++callbacks; });
    }

    corvane::testing::LogCapture log;
    engine::Engine engine;
    corvane::testing::TempDir dir_{"tracking"};
    std::vector<Sent> sent;
    int callbacks = 0;
};

TEST_F(TrackingTest, RequestReportsThatNoPromptIsNeededAndGoesOnAtOnce) {
    // Empty text and -1 are the values before any request; the same checks after the request show
    // that it leaves them unchanged.
    EXPECT_EQ(AdTrackingRequester::GetAttAlertStatus(), "");
    EXPECT_EQ(AdTrackingRequester::GetAttTrackingManagerAuthorizationStatus(), -1);

    QxFramework::QxFAppInfo::Init();
    ASSERT_TRUE(QxFramework::QxFAppInfo::IsFirstLaunch());
    Request();
    EXPECT_EQ(callbacks, 1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].mask, 2);
    EXPECT_EQ(sent[0].name, "ios_att_will_show");
    EXPECT_EQ(sent[0].params.Count(), 2u);
    Logic::Object status = sent[0].params.Get("att_status");
    // The type is asserted first because As yields a pointer that the next line dereferences.
    ASSERT_TRUE(status.Is<std::string>());
    EXPECT_EQ(*status.As<std::string>(), "ATTrackingManagerAuthorizationStatusDoesNotNeedShow");
    Logic::Object first = sent[0].params.Get("is_first_launch");
    ASSERT_TRUE(first.Is<std::int32_t>());
    EXPECT_EQ(*first.As<std::int32_t>(), 1);

    EXPECT_EQ(AdTrackingRequester::GetAttAlertStatus(), "");
    EXPECT_EQ(AdTrackingRequester::GetAttTrackingManagerAuthorizationStatus(), -1);

    // A session has started on this device since: the next launch is not the first.
    QxFramework::QxPreferences::SetInt("SessionKeyColdLaunchCount", 1);
    NewProcess();
    QxFramework::QxFAppInfo::Init();
    Request();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(*sent[1].params.Get("is_first_launch").As<std::int32_t>(), 0);
}

// The callback and the server log are independent and both optional. A null callback still sends
// the event, and without a log the callback still runs while the recorded count stays at 1.
TEST_F(TrackingTest, RequestWithoutCallbackOrAnalyticsStillCompletes) {
    QxFramework::QxFAppInfo::Init();
    AdTrackingRequester::RequestWhenNeededWithOpportunity(AdTrackingRequesterRequestOpportunity::ColdStart,
                                                          nullptr);
    EXPECT_EQ(sent.size(), 1u);
    AdTrackingRequester::SetServerLog(nullptr);
    Request();
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(sent.size(), 1u);
}

}  // namespace
