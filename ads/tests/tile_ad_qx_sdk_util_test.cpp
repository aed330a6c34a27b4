// The ads facade: with ads off nothing shows and a rewarded ad fails at once; the reward-page
// reports carry their status, and a failure is reported only with a reason.
#include "ads/tile_ad_qx_sdk_util.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/logic/object.h"
#include "core/platform/qx_preferences.h"
#include "engine/app_paths.h"
#include "engine/platform/preferences.h"
#include "remote_config/key_data/key_data_report.h"
#include "remote_config/server_logs/i_server_log.h"
#include "remote_config/server_logs/server_log.h"
#include "state/config/client_config.h"
#include "state/config/csv_table_source.h"
#include "testing/temp_dir.h"

namespace {

using Corvane::Ads::TileAdLog;
using Corvane::Ads::TileAdQxSDKUtil;
using Infrastructure::ServerLogs::IServerLog;
using Infrastructure::ServerLogs::ServerLog;

// Checks the ads facade by the log events it causes and by its direct answers. A facade call that
// logs reaches the Sink through ServerLog, which flattens it into an Event in seen_, and the tests
// read that list back through Named or AttributionEvents. Two fake services stand behind the
// facade: Blocked answers yes yet names a block reason, and Showing reports each ad back as
// displayed. The service and the loggers are set through static calls, so the fixture clears them
// after each test.
struct Event {
    std::string name;
    std::string status;
    std::string reason;
    std::string source;
    int platform = 0;
};

class Sink final : public IServerLog {
public:
    explicit Sink(std::vector<Event>* seen) : seen_(seen) {}
    void DoLog(int platform, const std::string& name, Logic::Dictionary& p) override {
        // A value that is not a string reads as empty, so an empty field in an Event does not
        // prove the key was absent.
        auto text = [&p](const char* key) {
            const Logic::Object v = p.Get(key);
            return v.Is<std::string>() ? *v.As<std::string>() : std::string();
        };
        // The order must follow the fields of Event: four are strings, so swapping two would still
        // compile.
        seen_->push_back({name, text("rv_page_status"), text("rv_fail_reason"), text("source"), platform});
    }
    // The amount is dropped, so both overloads leave the same kind of record.
    void DoLog(int platform, const std::string& name, float, Logic::Dictionary& p) override {
        DoLog(platform, name, p);
    }

private:
    // Not owned: it points at the fixture's list, which must outlive the sink's last log call.
    std::vector<Event>* seen_;
};

// Its answers differ from the ads-off ones (true, 1.5f, a reason of its own), so a test can tell
// that the service was asked.
class Blocked final : public Corvane::Ads::IAdService {
public:
    void ShowInterstitial(const std::string&) override {}
    // Called without a check, so a test using this service must pass a success action; the failure
    // action is ignored and may be null.
    void ShowReward(const std::string&, Done onSuccess, Done) override { onSuccess(); }
    bool CanShowReward(const std::string&) override { return true; }
    bool CanShowRewardAndReady(const std::string&) override { return true; }
    void ShowBanner() override {}
    void HideBanner() override {}
    float AdBannerHeight() override { return 1.5f; }
    void EnterGamePlayerView() override {}
    std::string RewardBlockReason(const std::string&) override { return "no_fill"; }
};

class AdsFacade : public ::testing::Test {
protected:
    void SetUp() override {
        engine::AppPaths::SetDataPath(temp_.Path());
        engine::Preferences::ResetForTests();
        tables_ = Corvane::Config::CsvTableSource::Install();
        ServerLog::ResetForTests();
        ServerLog::AddLogger(std::make_unique<Sink>(&seen_));
    }
    // Runs before the members are destroyed, so the loggers are reset while seen_ still exists and
    // the data path is cleared while temp_ does.
    void TearDown() override {
        TileAdQxSDKUtil::SetService(nullptr);
        ServerLog::ResetForTests();
        Corvane::Config::ClientConfig::ResetForTests();
        engine::Preferences::ResetForTests();
        engine::AppPaths::SetDataPath({});
    }
    // Keeps the order of logging and leaves out other platforms, so a test can compare the exact
    // sequence.
    std::vector<std::string> AttributionEvents() const {
        std::vector<std::string> out;
        for (const auto& e : seen_)
            if (e.platform == Infrastructure::ServerLogs::Platform::AF) out.push_back(e.name);
        return out;
    }
    corvane::testing::TempDir temp_;
    decltype(Corvane::Config::CsvTableSource::Install()) tables_;
    std::vector<Event> Named(const std::string& name) const {
        std::vector<Event> out;
        for (const auto& e : seen_)
            if (e.name == name) out.push_back(e);
        return out;
    }
    std::vector<Event> seen_;
};

TEST_F(AdsFacade, WithAdsOffARewardFailsAtOnceAndNothingIsReady) {
    int success = 0, fail = 0;
    TileAdQxSDKUtil::ShowReward(
        "reward_more_level_coin", [&] { ++success; }, [&] { ++fail; });
    EXPECT_EQ(success, 0);
    EXPECT_EQ(fail, 1);
    EXPECT_FALSE(TileAdQxSDKUtil::CanShowReward("reward_more_level_coin"));
    EXPECT_FALSE(TileAdQxSDKUtil::CanShowRewardAndReady("reward_retry_extra_space"));
    EXPECT_EQ(TileAdQxSDKUtil::AdBannerHeight(), 0.0f);
    // No reason named: a failed page is not reported.
    TileAdQxSDKUtil::ReportRewardPageShowFail("reward_buy_ad_bag_spring_x");
    EXPECT_TRUE(Named("rv_page_show_chance").empty());
    // Without a daily count the coin chance has none, and no level in play has no multiple.
    TileAdQxSDKUtil::ReportRewardPageShowFail("reward_more_level_coin");
    // Named reads everything since SetUp, so a count of one also covers the earlier call. ASSERT
    // stops the test before an empty list is indexed.
    ASSERT_EQ(Named("rv_page_show_chance").size(), 1u);
    // Two reasons hold at once and are joined with a bar in this order.
    EXPECT_EQ(Named("rv_page_show_chance")[0].reason, "reach_daily_limit|cooldown");
}

TEST_F(AdsFacade, AnInstalledServiceAnswersAndItsReasonIsReported) {
    TileAdQxSDKUtil::SetService(std::make_shared<Blocked>());
    int success = 0;
    TileAdQxSDKUtil::ShowReward(
        "x", [&] { ++success; }, nullptr);
    EXPECT_EQ(success, 1);
    EXPECT_EQ(TileAdQxSDKUtil::AdBannerHeight(), 1.5f);

    TileAdQxSDKUtil::ReportRewardPageShowSuccess("reward_retry_extra_space");
    TileAdQxSDKUtil::ReportRewardPageShowFail("reward_more_level_coin");
    TileAdLog::RewardAdEntranceShow("reward_more_level_coin");
    const auto pages = Named("rv_page_show_chance");
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].status, "success");
    EXPECT_EQ(pages[0].source, "reward_retry_extra_space");
    EXPECT_EQ(pages[1].status, "fail");
    // The same chance gives reach_daily_limit|cooldown with no service installed; here the
    // service's own reason is reported instead.
    EXPECT_EQ(pages[1].reason, "no_fill");
    ASSERT_EQ(Named("reward_button_show").size(), 1u);
    EXPECT_EQ(Named("reward_button_show")[0].source, "reward_more_level_coin");

    // Blocked would answer true, so false shows that the facade has gone back to ads off.
    TileAdQxSDKUtil::SetService(nullptr);
    EXPECT_FALSE(TileAdQxSDKUtil::CanShowReward("x"));
}

// An ad service that puts each ad on screen and reports it, as an ad SDK does.
class Showing final : public Corvane::Ads::IAdService {
public:
    void ShowInterstitial(const std::string& chance) override {
        TileAdQxSDKUtil::OnInterstitialDisplayed(chance);
    }
    void ShowReward(const std::string& chance, Done onSuccess, Done) override {
        // The display is reported before the success action, so the ad is already counted when
        // that action runs.
        TileAdQxSDKUtil::OnRewardDisplayed(chance);
        onSuccess();
    }
    bool CanShowReward(const std::string&) override { return true; }
    bool CanShowRewardAndReady(const std::string&) override { return true; }
    void ShowBanner() override {}
    void HideBanner() override {}
    float AdBannerHeight() override { return 0; }
    void EnterGamePlayerView() override {}
    std::string RewardBlockReason(const std::string&) override { return {}; }
};

TEST_F(AdsFacade, ShownAdsReachTheirAttributionMilestones) {
    // With ads off nothing is shown, so nothing is counted.
    TileAdQxSDKUtil::ShowInterstitial("level_end");
    // The null success action is never reached here, as only the failure action runs with ads off.
    TileAdQxSDKUtil::ShowReward("x", nullptr, [] {});
    EXPECT_TRUE(AttributionEvents().empty());
    EXPECT_EQ(TileAdQxSDKUtil::GetUserAdRewardCount(), 0);

    TileAdQxSDKUtil::SetService(std::make_shared<Showing>());
    // One more show than there are milestones: shows one to three log reward_click_1 to
    // reward_click_3, and the fourth logs nothing to AF.
    for (int i = 0; i < 4; ++i)
        TileAdQxSDKUtil::ShowReward(
            "x", [] {}, nullptr);
    TileAdQxSDKUtil::ShowInterstitial("level_end");
    // The interstitial asked for with ads off left no trace, so this one is the first and logs
    // interstitial_1.
    EXPECT_EQ(AttributionEvents(), (std::vector<std::string>{"reward_click_1", "reward_click_2",
                                                             "reward_click_3", "interstitial_1"}));
    // The count goes on past the last milestone: four shows give 4, not 3.
    EXPECT_EQ(TileAdQxSDKUtil::GetUserAdRewardCount(), 4);
}

}  // namespace
