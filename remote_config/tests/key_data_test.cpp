// Milestones sent once per threshold or per growth by a threshold, and the play-time counters.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/platform/qx_preferences.h"
#include "remote_config/key_data/active_user_log.h"
#include "remote_config/key_data/key_data_report.h"
#include "remote_config/key_data/page_duration.h"
#include "remote_config/server_logs/i_server_log.h"
#include "remote_config/tests/analytics_support.h"

namespace {

using Infrastructure::KeyData::KeyDataReport;
using Infrastructure::KeyLog::ActiveUserLog;
using Infrastructure::KeyLog::PageDuration;
using Infrastructure::ServerLogs::Platform;
using QxFramework::QxPreferences;
using Names = std::vector<std::string>;

class KeyDataTest : public analyticstest::AnalyticsTest {
protected:
    Names Sent() const { return EventNames(Platform::AF); }
};

TEST_F(KeyDataTest, LevelPassSendsEachThresholdOnceUnderBothNames) {
    KeyDataReport::CheckToReportLevelPass(15);
    EXPECT_EQ(Sent(),
              (Names{"data_af_level_pass_10", "data_af_level_pass_15", "level_pass_10", "level_pass_15"}));
    events->clear();
    KeyDataReport::CheckToReportLevelPass(15);
    KeyDataReport::CheckToReportLevelPass(12);
    EXPECT_TRUE(Sent().empty());
    KeyDataReport::CheckToReportLevelPass(40);
    EXPECT_EQ(Sent(), (Names{"data_af_level_pass_20", "level_pass_20"}));
    EXPECT_EQ(EventNames(Platform::ES), Names{}) << "attribution events go to the attribution SDK alone";
}

TEST_F(KeyDataTest, ThresholdsComeFromTheGameValue) {
    SetClientGameValue("data_af_level_pass", "3|7");
    KeyDataReport::CheckToReportLevelPass(5);
    EXPECT_EQ(Sent(), (Names{"data_af_level_pass_3", "level_pass_3"}));
}

TEST_F(KeyDataTest, RepeatedSeriesSendsOncePerGrowthAndKeepsTheRest) {
    SetClientGameValue("data_af_level_pass_repeated", "10");
    const std::string pending =
        std::string(KeyDataReport::KeyDataAfLevelPassRepeated) + "10_SavedNeedHandleValueKey";
    KeyDataReport::CheckToReportLevelPassRepeated(25);
    EXPECT_EQ(Sent(), (Names{"level_pass_repeated_10", "level_pass_repeated_10"}));
    EXPECT_EQ(QxPreferences::GetInt(pending), 5);
    events->clear();
    KeyDataReport::CheckToReportLevelPassRepeated(31);
    EXPECT_EQ(Sent(), Names{"level_pass_repeated_10"});
    EXPECT_EQ(QxPreferences::GetInt(pending), 1);
    events->clear();
    KeyDataReport::CheckToReportLevelPassRepeated(31);
    EXPECT_TRUE(Sent().empty()) << "no growth, nothing sent";
}

TEST_F(KeyDataTest, AThresholdOfZeroSendsNothing) {
    SetClientGameValue("data_af_duration_repeated", "0|600");
    KeyDataReport::CheckToReportGameDurationRepeated(1300);
    EXPECT_EQ(Sent(), (Names{"duration_repeated_600", "duration_repeated_600"}));
}

TEST_F(KeyDataTest, AdCountersReportTheirFirstThreeShows) {
    for (int i = 0; i < 4; ++i) KeyDataReport::CheckToReportRewardClick();
    KeyDataReport::CheckToReportInterstitial();
    EXPECT_EQ(Sent(), (Names{"reward_click_1", "reward_click_2", "reward_click_3", "interstitial_1"}));
    EXPECT_EQ(QxPreferences::GetInt(KeyDataReport::KeyTotalAdRewardClick), 4);
    EXPECT_EQ(QxPreferences::GetInt(KeyDataReport::KeyDataAfInterstitial), 1);
}

struct LtvCase {
    const char* name;
    float value;
    Names sent;
};

std::ostream& operator<<(std::ostream& out, const LtvCase& c) {
    return out << c.name;
}

class LtvTest : public KeyDataTest, public ::testing::WithParamInterface<LtvCase> {};

TEST_P(LtvTest, ReachesThresholdsInWholeHundredths) {
    KeyDataReport::CheckToReportIapLtv(GetParam().value);
    EXPECT_EQ(Sent(), GetParam().sent);
}

INSTANTIATE_TEST_SUITE_P(
    Values, LtvTest,
    ::testing::Values(LtvCase{"JustBelowThree", 2.994f, {"iap_ltv_100"}}, LtvCase{"Nothing", 0.0f, {}},
                      LtvCase{"RoundsUpToThree", 2.996f, {"iap_ltv_100", "iap_ltv_300"}},
                      LtvCase{"AllThree", 9.99f, {"iap_ltv_100", "iap_ltv_300", "iap_ltv_500"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyDataTest, HundredthsRoundHalfToEven) {
    EXPECT_EQ(KeyDataReport::Hundredths(0.125f), 12);  // 12.5 exactly
    EXPECT_EQ(KeyDataReport::Hundredths(0.375f), 38);  // 37.5 exactly
    EXPECT_EQ(KeyDataReport::Hundredths(1.0f), 100);
}

TEST_F(KeyDataTest, ModulePlayTimeActsOncePerThreshold) {
    std::vector<int> minutes;
    const auto raise = [&](int m) { minutes.push_back(m); };
    KeyDataReport::ZurTileActSpendTimeXMins("race", 1000, raise);
    KeyDataReport::ZurTileActSpendTimeXMins("race", 1000, raise);
    EXPECT_EQ(minutes, (std::vector<int>{10, 15}));
    KeyDataReport::ZurTileActSpendTimeXMins("race", 1300, nullptr);
    EXPECT_TRUE(QxPreferences::HasKey("race_1200")) << "stored even with no act service";
    KeyDataReport::ZurTileActSpendTimeXMins("other", 700, raise);
    EXPECT_EQ(minutes.back(), 10) << "each key has its own record";
}

TEST_F(KeyDataTest, PageDurationSumsSpansUnderTheManualClock) {
    PageDuration timer("CorvanePageDuration");
    timer.Stop();
    EXPECT_EQ(timer.DurationSeconds(), 0.0f) << "a stop without a start changes nothing";
    timer.Start();
    engine.AdvanceRealtime(30);
    EXPECT_NEAR(timer.DurationSeconds(), 30.0f, 0.01f) << "the running span counts";
    timer.Stop();
    engine.AdvanceRealtime(100);  // not timed
    timer.Start();
    engine.AdvanceRealtime(40);
    timer.Stop();
    EXPECT_NEAR(timer.DurationSeconds(), 70.0f, 0.01f);
    EXPECT_NEAR(QxPreferences::GetFloat("PageDuration_CorvanePageDuration_duration"), 70.0f, 0.01f);

    PageDuration nextRun("CorvanePageDuration");
    EXPECT_NEAR(nextRun.TotalDurationSeconds(), 70.0f, 0.01f) << "the total outlives the object";
    nextRun.Start();
    engine.AdvanceRealtime(5);
    nextRun.Stop();
    EXPECT_NEAR(QxPreferences::GetFloat("PageDuration_CorvanePageDuration_duration"), 75.0f, 0.01f);
}

TEST_F(KeyDataTest, ActiveTimeFeedsThePlayTimeSeries) {
    ActiveUserLog::UpdateData(500);
    ActiveUserLog::UpdateData(150);
    ActiveUserLog::ActiveUserLifetime();
    EXPECT_EQ(ActiveUserLog::GetLCumulativeime(), 650);
    EXPECT_EQ(ActiveUserLog::GetWCumulativeime(), 650);
    EXPECT_EQ(ActiveUserLog::GetDCumulativeime(), 650);
    KeyDataReport::CheckToReportGameDuration(ActiveUserLog::GetLCumulativeime());
    EXPECT_EQ(Sent(), (Names{"data_af_duration_600", "duration_600"}));
}

TEST_F(KeyDataTest, ClosingTheLevelScreenAddsItsTimeAndChecksThePlayTime) {
    ActiveUserLog::UpdateData(500);
    PageDuration timer("CorvanePageDuration");
    timer.Start();
    engine.AdvanceRealtime(150.7);
    KeyDataReport::OnLevelScreenClosed(timer);
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_EQ(ActiveUserLog::GetLCumulativeime(), 650) << "whole seconds only";
    EXPECT_EQ(Sent(), (Names{"data_af_duration_600", "duration_600", "duration_repeated_600"}));
}

struct ClearCase {
    const char* name;
    int lastLoginDay;
    int daysAfterInstall;
    bool weekCleared;
};

std::ostream& operator<<(std::ostream& out, const ClearCase& c) {
    return out << c.name;
}

class ClearDataTest : public KeyDataTest, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(ClearDataTest, ClearsTheDayAndOnANewWeekTheWeek) {
    const ClearCase& c = GetParam();
    QxFramework::QxFAppInfo::GetFirstLoginTimeStamp();  // the install is now
    QxFramework::DateTimeUtils::AdvanceUtcNowForTests(c.daysAfterInstall * 86400000LL);
    ActiveUserLog::SaveLastLoginDay(c.lastLoginDay);
    ActiveUserLog::UpdateData(90);
    ActiveUserLog::ClearData();
    EXPECT_EQ(ActiveUserLog::GetDCumulativeime(), 0);
    EXPECT_EQ(ActiveUserLog::GetWCumulativeime(), c.weekCleared ? 0 : 90);
    EXPECT_EQ(ActiveUserLog::GetLCumulativeime(), 90);
    EXPECT_EQ(ActiveUserLog::GetLastLoginDay(), c.daysAfterInstall);
}

INSTANTIATE_TEST_SUITE_P(Days, ClearDataTest,
                         ::testing::Values(ClearCase{"InstallDay", 0, 0, false},
                                           ClearCase{"NextDay", 0, 1, false},
                                           ClearCase{"DayFourteenAfterThirteen", 13, 14, true},
                                           ClearCase{"SevenDaysOn", 2, 9, true},
                                           ClearCase{"SixDaysOn", 2, 8, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
