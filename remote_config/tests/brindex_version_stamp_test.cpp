/*
 * Checks the stamp that records under a key which app version last handled something. Each case
 * prepares the stored value, asks whether it is current, marks it, and then follows the stamp
 * through a restart and a version change.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "core/platform/qx_preferences.h"
#include "remote_config/brindex/app_version_stamp.h"
#include "remote_config/tests/brindex_support.h"

namespace brindex_version_stamp_test {

using namespace brindextest;
using QxFramework::QxPreferences;

constexpr const char* kKey = "StepOnce_RemoteCSV.zip";

struct StampCase {
    const char* name;
    // Run in the test body, after SetUp has moved the data path to the temp folder; null leaves
    // the key absent.
    std::function<void()> stored;  // what the key holds before
    bool current;
};

// GoogleTest finds this by argument lookup and prints the case name instead of the struct's raw
// bytes.
void PrintTo(const StampCase& c, std::ostream* os) {
    *os << c.name;
}

class AppVersionStampTest : public BrindexTest, public ::testing::WithParamInterface<StampCase> {};

TEST_P(AppVersionStampTest, IsCurrentOnlyForTheRunningVersionAndMarkMakesItSo) {
    if (GetParam().stored) GetParam().stored();
    EXPECT_EQ(B::AppVersionStamp::IsCurrent(kKey), GetParam().current);
    B::AppVersionStamp::Mark(kKey);
    // Mark replaces whatever was stored, even the integer of NotAText.
    EXPECT_EQ(QxPreferences::GetString(kKey, ""), kVersion);
    EXPECT_TRUE(B::AppVersionStamp::IsCurrent(kKey));
    NewProcess();  // the stamp is kept on disk
    EXPECT_TRUE(B::AppVersionStamp::IsCurrent(kKey));
    SetAppVersion("9.0.0");
    EXPECT_FALSE(B::AppVersionStamp::IsCurrent(kKey));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AppVersionStampTest,
    ::testing::Values(StampCase{"None", nullptr, false},
                      StampCase{"ThisVersion", [] { QxPreferences::SetString(kKey, "2.15.3.7"); }, true},
                      StampCase{"AnotherVersion", [] { QxPreferences::SetString(kKey, "2.15.3"); }, false},
                      StampCase{"Empty", [] { QxPreferences::SetString(kKey, ""); }, false},
                      StampCase{"NotAText", [] { QxPreferences::SetInt(kKey, 2); }, false}),
    [](const ::testing::TestParamInfo<StampCase>& info) { return info.param.name; });

}  // namespace brindex_version_stamp_test
