/*
 * Checks how LaunchLog names the user's status, fills its two launch events and turns milliseconds
 * into integers. StartProcess plays an app restart, and the stored preferences carry over from one
 * played process to the next, which is what the status is worked out from. The events are caught
 * by the LaunchProcess member and read back by name, key order and value. The rounding rules are a
 * table of cases that needs no played process.
 */
#include "launch/framework/manager/launch_log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/platform/qx_f_app_info.h"
#include "core/platform/qx_preferences.h"
#include "engine/engine.h"
#include "engine/platform/device_info.h"
#include "launch/framework/tests/launch_test_support.h"

namespace {

using Basic::Launch::LaunchLog;
using launchtest::KeysOf;
using QxFramework::QxFAppInfo;
using QxFramework::QxPreferences;

class LaunchLogTest : public ::testing::Test {
protected:
    // A new process of the given app version, with the app facts initialised as the basic
    // module does before its first report.
    void StartProcess(const std::string& version) {
        launchtest::LaunchProcess::NewProcess();
        engine::DeviceFacts facts;
        facts.appVersion = version;
        // The facts go in before Init, so the wanted version is in place when the app info is
        // initialised.
        engine::DeviceInfo::SetOverrides(facts);
        QxFAppInfo::Init();
        // The session manager counts this launch, so the next process is not a first launch.
        QxPreferences::SetInt("SessionKeyColdLaunchCount", 1);
    }

    engine::Engine engine;
    launchtest::LaunchProcess process;
};

// GetUserStatus also stores the running version, so each step sets up the next: 1.0.0 is "first",
// 1.0.0 again "normal", 1.1.0 "upgrade", and 1.1.0 again "normal".
TEST_F(LaunchLogTest, StatusFollowsTheVersionOfTheLastProcess) {
    StartProcess("1.0.0");
    EXPECT_EQ(LaunchLog::GetUserStatus(), "first");
    EXPECT_EQ(QxPreferences::GetString(LaunchLog::LastLoginVersionKey), "1.0.0");

    StartProcess("1.0.0");
    EXPECT_EQ(LaunchLog::GetUserStatus(), "normal");

    StartProcess("1.1.0");
    EXPECT_EQ(LaunchLog::GetUserStatus(), "upgrade");
    EXPECT_EQ(QxPreferences::GetString(LaunchLog::LastLoginVersionKey), "1.1.0");

    StartProcess("1.1.0");
    EXPECT_EQ(LaunchLog::GetUserStatus(), "normal");
}

// The launch count left by the first StartProcess tells this case from a fresh install: with the
// count set and no version stored, the answer is "upgrade", not "first".
TEST_F(LaunchLogTest, NoStoredVersionAfterTheFirstLaunchCountsAsUpgrade) {
    StartProcess("1.0.0");
    EXPECT_EQ(LaunchLog::GetUserStatus(), "first");
    StartProcess("1.0.0");
    QxPreferences::DeleteKey(LaunchLog::LastLoginVersionKey);
    EXPECT_EQ(LaunchLog::GetUserStatus(), "upgrade");
}

TEST_F(LaunchLogTest, EventsCarryTheirParametersInOrderWithOneStatusPerProcess) {
    StartProcess("1.0.0");
    // Called for its side effect of storing 1.0.0; without a stored version the next process would
    // report "upgrade" instead of "normal".
    LaunchLog::GetUserStatus();
    StartProcess("1.0.0");
    LaunchLog::LogModule("Basic", 1999);
    // A later change of the stored version does not change this process's status.
    QxPreferences::SetString(LaunchLog::LastLoginVersionKey, "0.9");
    // The stored 0.9 differs from the running 1.0.0, so a status worked out anew here would not be
    // "normal".
    LaunchLog::LogTotal(4200);

    ASSERT_EQ(process.events.size(), 2u);
    const auto& module = process.events[0];
    EXPECT_EQ(module.mask, 2);
    EXPECT_EQ(module.name, "launch_module_time");
    EXPECT_EQ(KeysOf(module.params), (std::vector<std::string>{"module_name", "module_time", "user_status"}));
    EXPECT_EQ(*module.params.Get("module_name").As<std::string>(), "Basic");
    EXPECT_EQ(*module.params.Get("module_time").As<std::int32_t>(), 1999);
    EXPECT_EQ(*module.params.Get("user_status").As<std::string>(), "normal");

    const auto& total = process.events[1];
    EXPECT_EQ(total.mask, 2);
    EXPECT_EQ(total.name, "launch_total_time");
    EXPECT_EQ(KeysOf(total.params), (std::vector<std::string>{"total_time", "user_status"}));
    EXPECT_EQ(*total.params.Get("total_time").As<std::int32_t>(), 4200);
    EXPECT_EQ(*total.params.Get("user_status").As<std::string>(), "normal");
}

struct TruncationCase {
    const char* name;
    double milliseconds;
    std::int32_t sent;
};

class LaunchLogTruncationTest : public ::testing::TestWithParam<TruncationCase> {};

TEST_P(LaunchLogTruncationTest, TruncatesTowardZeroWithinTheIntegerRange) {
    EXPECT_EQ(LaunchLog::TruncateMilliseconds(GetParam().milliseconds), GetParam().sent);
}

// The ends of the sent type's range: out-of-range input is clamped to them, so 1e12 gives kMax and
// -1e12 gives kMin, while NaN gives 0.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

INSTANTIATE_TEST_SUITE_P(
    Cases, LaunchLogTruncationTest,
    ::testing::Values(TruncationCase{"Fraction", 1999.9, 1999}, TruncationCase{"Whole", 12.0, 12},
                      TruncationCase{"BelowOne", 0.999, 0}, TruncationCase{"NegativeFraction", -0.5, 0},
                      TruncationCase{"TooLarge", 1e12, kMax}, TruncationCase{"TooSmall", -1e12, kMin},
                      TruncationCase{"Infinite", std::numeric_limits<double>::infinity(), kMax},
                      TruncationCase{"NotANumber", std::nan(""), 0}),
    [](const ::testing::TestParamInfo<TruncationCase>& info) { return std::string(info.param.name); });

}  // namespace
