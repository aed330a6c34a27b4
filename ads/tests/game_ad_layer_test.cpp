// The game's ad layer on the real host: the show rules with their numbers, the facade's reasons,
// chances and first-request levels, the country rows, and the start's branches over the scripted
// SDK.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/game_ad_hooks.h"
#include "ads/game_ad_interceptors.h"
#include "ads/mediation/scripted_mediation_sdk.h"
#include "ads/qx_sdk_module.h"
#include "ads/sdk/ge_ad_reporter.h"
#include "ads/sdk/iab_cmp_v2_data_storage.h"
#include "ads/sdk/qx_ad_manager.h"
#include "ads/sdk/qx_ad_utils.h"
#include "ads/tile_ad_qx_sdk_util.h"
#include "core/logic/object.h"
#include "core/platform/coroutine_util.h"
#include "core/platform/date_time_utils.h"
#include "core/platform/qx_f_app_info.h"
#include "core/platform/qx_preferences.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/lifecycle.h"
#include "engine/platform/preferences.h"
#include "launch/framework/infrastructure/infrastructure_config_mgr.h"
#include "remote_config/server_logs/i_server_log.h"
#include "remote_config/server_logs/server_log.h"
#include "state/config/client_config.h"
#include "state/config/csv_table_source.h"
#include "testing/temp_dir.h"

namespace {

using Corvane::Ad::QxSDKModule;
using Corvane::Ads::GameAdHooks;
using Corvane::Ads::TileAdQxSDKUtil;
using Infrastructure::ServerLogs::IServerLog;
using Infrastructure::ServerLogs::ServerLog;
using QxFramework::QxPreferences;
using QxSdk::AdType;
using QxSdk::QxAdManager;
using LaunchState = Basic::Launch::LaunchState;

// Records the server log for the tests. The log owns the sink, but the list belongs to the
// fixture, whose destructor drops the loggers before the list goes away.
class Sink final : public IServerLog {
public:
    explicit Sink(std::vector<std::pair<std::string, Logic::Dictionary>>* seen) : seen_(seen) {}
    void DoLog(int platform, const std::string& name, Logic::Dictionary& p) override {
        // platform is a set of bits. An event that goes to several platforms at once is kept once,
        // and one that does not go to ES is left out.
        if (platform & Infrastructure::ServerLogs::ES) seen_->push_back({name, p});
    }
    // Passes on to the other overload without the number, so both kinds of call are counted alike.
    void DoLog(int platform, const std::string& name, float, Logic::Dictionary& p) override {
        DoLog(platform, name, p);
    }

private:
    std::vector<std::pair<std::string, Logic::Dictionary>>* seen_;
};

class GameAdLayer : public ::testing::Test {
protected:
    // The preferences and the static ad state are cleared before any part of the layer is used, so
    // each test begins like a fresh install. The SDK and the level hook are in place before a test
    // body runs.
    GameAdLayer() {
        engine::AppPaths::SetDataPath(temp_.Path());
        engine::Preferences::ResetForTests();
        ServerLog::ResetForTests();
        ServerLog::AddLogger(std::make_unique<Sink>(&seen_));
        QxAdManager::ResetForTests();
        TileAdQxSDKUtil::ResetForTests();
        QxSDKModule::ResetForTests();
        // The lambda reads purposes_ at each call, so a test can change the stored purposes
        // between two steps. It holds this, which is why the destructor takes the reader out
        // again.
        QxSdk::CMP::IabCmpV2DataStorage::SetReaderForTests([this] { return purposes_; });
        sdk_ = std::make_shared<Corvane::Ads::Mediation::ScriptedMediationSdk>();
        Corvane::Ads::Mediation::SetSdk(sdk_);
        Basic::Infrastructure::InfrastructureConfigMgr::Instance().Init();
        GameAdHooks::Instance().CurrentLevel = [this] { return level_; };
        // An empty table: with no switch present the ads are off, until a test calls Game with
        // rows of its own.
        Game({});
    }
    // The hooks, the purposes reader and the log sink point into this object. They are let go
    // here, in the body, while the members still exist.
    ~GameAdLayer() override {
        GameAdHooks::Instance() = GameAdHooks{};
        QxAdManager::ResetForTests();
        TileAdQxSDKUtil::ResetForTests();
        QxSdk::CMP::IabCmpV2DataStorage::SetReaderForTests(nullptr);
        Corvane::Ads::Mediation::SetSdk(nullptr);
        ServerLog::ResetForTests();
        Corvane::Config::ClientConfig::ResetForTests();
        QxFramework::CoroutineUtil::ResetForTests();
        engine::Preferences::ResetForTests();
        engine::AppPaths::SetDataPath({});
    }
    // The client game values, each the same in every user group.
    void Game(const std::vector<std::pair<std::string, std::string>>& rows) {
        // Three head rows come before the data: the column names, the types and a row of dashes.
        std::string csv =
            "Key,Value,U0_0,U1_0,U2_0,U0_2\nstring,string,string,string,string,string\n-,-,-,-,-,-\n";
        // The value is repeated for all five value columns: {"reward", "1"} becomes
        // "reward,1,1,1,1,1". A value with a comma in it would shift the columns.
        for (const auto& [k, v] : rows) csv += k + "," + v + "," + v + "," + v + "," + v + "," + v + "\n";
        // Drops what was read from an earlier table, so a second call replaces all the rows
        // instead of adding to them.
        Corvane::Config::ClientConfig::ResetForTests();
        tables_ = Corvane::Config::CsvTableSource::Install();
        tables_->SetTableText("config_client_game", csv);
    }
    int Sent(const std::string& name) const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto& e : seen_) n += e.first == name;
        return n;
    }

    engine::Engine engine_;
    corvane::testing::TempDir temp_{"game-ad-layer"};
    std::shared_ptr<Corvane::Config::CsvTableSource> tables_;
    std::vector<std::pair<std::string, Logic::Dictionary>> seen_;
    std::shared_ptr<Corvane::Ads::Mediation::ScriptedMediationSdk> sdk_;
    std::string purposes_;
    int level_ = 1;
};

TEST_F(GameAdLayer, TheLevelRuleWaitsForTheStartLevelAndFiveLevelsOfTheDay) {
    using Corvane::Ad::Interceptor::QxAdLevelInterceptor;
    struct Case {
        int dayStart, level;
        AdType type;
        bool blocked;
    };
    // 46 to 51 is five levels and passes; 47 to 51 is four and is blocked. From 1 to 50 is far
    // more than five, so there it is the start level that blocks. Banners and rewarded ads pass
    // even at level 1.
    for (const Case& c : std::vector<Case>{{1, 50, AdType::Interstitial, true},
                                           {46, 51, AdType::Interstitial, false},
                                           {47, 51, AdType::Interstitial, true},
                                           {1, 1, AdType::Banner, false},  // no banner start level
                                           {1, 1, AdType::Reward, false}}) {
        SCOPED_TRACE(c.level);
        // Without this the start level stored by the case before would still count as today's.
        QxPreferences::DeleteKey(QxAdLevelInterceptor::TodayStartLevelKey);
        level_ = c.dayStart;
        // The constructor stores the current level as the day's start, so level_ has to hold
        // dayStart first and move on to the case's level afterwards.
        QxAdLevelInterceptor rule;  // the day begins at this level
        EXPECT_EQ(rule.TodayStartLevel(), c.dayStart);
        level_ = c.level;
        EXPECT_EQ(rule.OnAdShowInterceptor(c.type, "x"), c.blocked);
    }
}

TEST_F(GameAdLayer, TheChanceRuleUsesStartLevelsAndDailyCounts) {
    using Corvane::Ad::Interceptor::QxAdAdChanceInterceptor;
    // Both chances start at level 5; one has the daily count -1, the other a count of 3.
    Game({{"reward_buy_life", "1"},
          {"reward_buy_life_start_level", "5"},
          {"reward_buy_life_daily_count", "-1"},
          {"reward_more_level_coin", "1"},
          {"reward_more_level_coin_start_level", "5"},
          {"reward_more_level_coin_daily_count", "3"}});
    QxAdAdChanceInterceptor rule;
    struct Case {
        const char* chance;
        int level;
        bool blocked;
    };
    // The start level itself is treated differently: reward_buy_life opens at 5, while
    // reward_more_level_coin is still blocked at 5 and opens at 6. A chance without a switch, or
    // without a name, is blocked however high the level is.
    for (const Case& c : std::vector<Case>{{"reward_buy_life", 4, true},
                                           {"reward_buy_life", 5, false},
                                           {"reward_more_level_coin", 5, true},
                                           {"reward_more_level_coin", 6, false},
                                           {"reward_retry_extra_space", 30, true},  // switch missing
                                           {"", 30, true}}) {
        SCOPED_TRACE(std::string(c.chance) + " " + std::to_string(c.level));
        level_ = c.level;
        EXPECT_EQ(rule.OnAdShowInterceptor(AdType::Reward, c.chance), c.blocked);
    }
}

TEST_F(GameAdLayer, TheIntervalRuleCountsFromTheLastShowsAndAClockSetBackBlocksNothing) {
    using QxSdk::Interceptor::QxAdInterstitialIntervalInterceptor;
    QxAdInterstitialIntervalInterceptor rule;
    const std::int64_t now = QxSdk::QxAdUtils::GetCurrentTimestamp();
    struct Case {
        const char* interstitial;
        const char* reward;
        bool blocked;
    };
    // The interstitial gap lies between 100 and 130 seconds and the rewarded one between 10 and
    // 20. The stamps keep well away from the limits, so the time the test takes cannot change an
    // answer.
    const std::string ago100 = std::to_string(now - 100000), ago130 = std::to_string(now - 130000);
    const std::string ago10 = std::to_string(now - 10000), ago20 = std::to_string(now - 20000);
    // An hour in the future, as after the clock was set back. It counts as no wait; otherwise ads
    // would be blocked until the clock caught up.
    const std::string ahead = std::to_string(now + 3600000);
    for (const Case& c : std::vector<Case>{{nullptr, nullptr, false},
                                           {ago100.c_str(), nullptr, true},
                                           {ago130.c_str(), nullptr, false},
                                           {nullptr, ago10.c_str(), true},
                                           {nullptr, ago20.c_str(), false},
                                           {ahead.c_str(), ahead.c_str(), false},
                                           {"garbage", "12x", false}}) {
        SCOPED_TRACE(std::string(c.interstitial ? c.interstitial : "-") + " " + (c.reward ? c.reward : "-"));
        // Clears the stamps of the case before; a null in the table then means that there was no
        // show of that kind.
        engine::Preferences::ResetForTests();
        if (c.interstitial) QxPreferences::SetString(rule.INTERSTITIAL_AD_LAST_SHOW_TIME, c.interstitial);
        if (c.reward) QxPreferences::SetString(rule.REWARD_AD_LAST_SHOW_TIME, c.reward);
        EXPECT_EQ(rule.OnAdShowInterceptor(AdType::Interstitial, "x"), c.blocked);
        // The stamps hold back interstitials; a rewarded show passes in each case.
        EXPECT_FALSE(rule.OnAdShowInterceptor(AdType::Reward, "x"));
    }
    // The will-show of an interstitial starts its clock.
    engine::Preferences::ResetForTests();
    // The stamp is written at will-show, without waiting for a display, so a second attempt right
    // after it is blocked.
    rule.OnAdWillShow(AdType::Interstitial, "x");
    EXPECT_TRUE(rule.OnAdShowInterceptor(AdType::Interstitial, "x"));
}

TEST_F(GameAdLayer, TheDailyLimitIsReportedOnceAndThenBlocksShowsAndLoads) {
    using Corvane::Ad::Interceptor::QxAdTypeShowLimitCountInterceptor;
    Game({{"interstitial_daily_show_limit", "3"}});
    // A leftover count above the limit of 3. If the constructor did not clear it, the first show
    // in the loop would already be blocked.
    QxPreferences::SetInt(QxAdTypeShowLimitCountInterceptor::CountKey(AdType::Interstitial), 7);
    QxAdTypeShowLimitCountInterceptor rule;  // a new install day: the counts start again
    QxSdk::Ad::QxAdInfo shown;
    shown.AdType = AdType::Interstitial;
    // The rule is asked at counts 0, 1 and 2, all below 3. The third display brings the count to
    // 3, and that is when the limit is reported.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(rule.OnAdShowInterceptor(AdType::Interstitial, "x")) << i;
        rule.OnAdDisplayed(shown);
    }
    EXPECT_EQ(Sent("ad_daily_show_limit"), 1);
    EXPECT_TRUE(rule.OnAdShowInterceptor(AdType::Interstitial, "x"));
    // Once the limit is reached, loads of that type stop too, as they could not be shown.
    EXPECT_TRUE(rule.OnAdLoadInterceptor(AdType::Interstitial));
    EXPECT_FALSE(rule.OnAdShowInterceptor(AdType::Reward, "x"));
    // A fourth display goes past the limit, and the report is not sent again.
    rule.OnAdDisplayed(shown);
    EXPECT_EQ(Sent("ad_daily_show_limit"), 1);
    // The same day on the next launch keeps the count.
    QxAdTypeShowLimitCountInterceptor again;
    // A second object stands for the next launch: it finds the count in the preferences, and on
    // the same day its constructor leaves it there.
    EXPECT_TRUE(again.OnAdShowInterceptor(AdType::Interstitial, "x"));
}

TEST_F(GameAdLayer, FailReasonsChancesAndTheFirstRewardLevel) {
    using Corvane::ServerData::Actions::AssetEnum;
    GameAdHooks::Instance().CurrentLevelMultiple = [] { return 0; };
    // A count of 0 is used up from the start, while -1 sets no limit.
    Game({{"reward_more_level_coin_daily_count", "0"}, {"reward_buy_life_daily_count", "-1"}});
    EXPECT_TRUE(TileAdQxSDKUtil::NoChance("reward_buy_ad_bag_spring_daily_count", AssetEnum::bag_spring_ad))
        << "a missing count is no chance at all";
    EXPECT_FALSE(TileAdQxSDKUtil::NoChance("reward_buy_life_daily_count", AssetEnum::life));
    // The reasons are joined by a bar with none at the end, unlike the interceptor chain's text,
    // where each reason ends with one.
    EXPECT_EQ(TileAdQxSDKUtil::GetRewardChanceFailReason("reward_more_level_coin"),
              "reach_daily_limit|cooldown");
    EXPECT_EQ(TileAdQxSDKUtil::GetRewardChanceFailReason("reward_buy_life"), "");
    EXPECT_EQ(TileAdQxSDKUtil::GetRewardChanceFailReason("reward_retry_extra_space"),
              "reach_daily_limit|no_ad");
    // No reward chance is switched on, so there is no lowest level; INT_MAX is a level no player
    // reaches.
    EXPECT_EQ(TileAdQxSDKUtil::GetRewardMinLimitLevel(), INT_MAX);
    Game({{"reward_buy_life", "1"},
          {"reward_buy_life_start_level", "7"},
          {"reward_more_level_coin", "1"},
          {"reward_more_level_coin_start_level", "4"}});
    // The smaller start level of the two chances that are switched on: min(7, 4).
    EXPECT_EQ(TileAdQxSDKUtil::GetRewardMinLimitLevel(), 4);
    // 0 and 2 have their own types. Other numbers, such as 7 and -1 here, fall back to the
    // interstitial.
    for (const auto& [in, out] : std::vector<std::pair<int, AdType>>{
             {0, AdType::Banner}, {2, AdType::Reward}, {7, AdType::Interstitial}, {-1, AdType::Interstitial}})
        EXPECT_EQ(TileAdQxSDKUtil::GetAdType(in), out) << in;
}

TEST_F(GameAdLayer, TheInterstitialFirstRequestWaitsForItsLevelAndItsPlayTime) {
    // The request may go out at level 10 - 2 = 8, so level 7 leaves the flag unset and level 8
    // sets it.
    Game({{"interstitial_start_level", "10"},
          {"interstitial_request_advance_level", "2"},
          {"interstitial_start_time", "0"}});
    // The level condition has a flag of its own beside the request's flag, because level and play
    // time can be met in either order.
    const std::string levelFlag = TileAdQxSDKUtil::FirstInterstitialKey() + "_level";
    level_ = 7;
    TileAdQxSDKUtil::OnLevelChangeInterstitial();
    EXPECT_EQ(QxPreferences::GetInt(levelFlag, 0), 0);
    level_ = 8;
    TileAdQxSDKUtil::OnLevelChangeInterstitial();
    EXPECT_EQ(QxPreferences::GetInt(levelFlag, 0), 1);
    EXPECT_EQ(QxPreferences::GetInt(TileAdQxSDKUtil::FirstInterstitialKey(), 0), 0) << "play time not yet";
    // With a start time of 0 the time condition holds at once. The level flag is already set, so
    // this call makes the request.
    TileAdQxSDKUtil::OnTimeChangeInterstitial();  // no play time asked for: at once
    EXPECT_EQ(QxPreferences::GetInt(TileAdQxSDKUtil::FirstInterstitialKey(), 0), 1);
}

TEST_F(GameAdLayer, TheCountryRowIsFoundWithoutLetterCaseElseTheOtherRow) {
    using Row = Corvane::Config::ConfigAdunitEcpmRawMeta;
    auto row = [](std::string country) {
        auto r = std::make_shared<Row>();
        r->Country = std::move(country);
        return std::shared_ptr<const Row>(r);
    };
    // The "other" row stands before "DE", so a search that took it on the way would miss the exact
    // match behind it.
    const std::vector<std::shared_ptr<const Row>> rows{row("US"), row("other"), row("DE")};
    EXPECT_EQ(QxSDKModule::MatchCountryRow(rows, "DE")->Country, "DE");
    EXPECT_EQ(QxSDKModule::MatchCountryRow(rows, "us")->Country, "US");
    EXPECT_EQ(QxSDKModule::MatchCountryRow(rows, "FR")->Country, "other");
    // With neither the country nor an "other" row the answer is null, so a caller has to check for
    // it.
    EXPECT_EQ(QxSDKModule::MatchCountryRow(std::vector<std::shared_ptr<const Row>>{row("US")}, "FR"),
              nullptr);

    tables_->SetTableText("config_adunit_ecpm",
                          "country,bound_ecpm_interstitial,bound_ecpm_reward,bound_ecpm_low_interstitial,"
                          "bound_ecpm_mid_interstitial,bound_ecpm_low_reward,bound_ecpm_mid_reward\n"
                          "string,string,string,int,int,int,int\n-,-,-,-,-,-,-\nother,7|9,5|x|20,0,0,0,0\n");
    auto module = std::make_shared<QxSDKModule>();
    // The cell "5|x|20" is split at the bars. A part that is not a number becomes 1 and keeps its
    // place, so the list still has three entries.
    EXPECT_EQ(module->GetMatchCountryBoundEcpm(AdType::Reward), (std::vector<int>{5, 1, 20}));
    EXPECT_EQ(module->GetMatchCountryBoundEcpm(AdType::Interstitial), (std::vector<int>{7, 9}));
    // The table has no banner column, so this list does not come from the row.
    EXPECT_EQ(module->GetMatchCountryBoundEcpm(AdType::Banner), (std::vector<int>{10, 30}));
    EXPECT_EQ(module->GetAdTypeDynamicConfig(AdType::Reward).requestPriceMax, 0.0f)
        << "no request-price rows";
}

TEST_F(GameAdLayer, BaseIdsGoToTheUserInfoAndOtherFieldsToTheCommonFields) {
    QxSDKModule module;
    module.SetESCommonParams("reward_base_id", std::string("3"));
    // Text that is not a number cannot become an id: the user info stays without it, and the
    // common fields take it instead.
    module.SetESCommonParams("interstitial_base_id", std::string("none"));
    const Logic::Dictionary info = TileAdQxSDKUtil::GetUploadUserInfoDict();
    // The type is asserted first because the next line reads through the pointer that As returns.
    ASSERT_TRUE(info.Get("reward_base_id").Is<std::int32_t>());
    EXPECT_EQ(*info.Get("reward_base_id").As<std::int32_t>(), 3);
    EXPECT_TRUE(info.Get("interstitial_base_id").IsNull());
    EXPECT_FALSE(QxSDKModule::EsCommonParams().Get("interstitial_base_id").IsNull());
}

// A GE ad reporter over the host's facts (the launch installs none).
class AdLog final : public QxSdk::AdReport::GE::IGEAdLogKitReporter {
public:
    std::vector<QxSdk::AdReport::GE::GEMap> events, devices;
    void ReportAdEvent(const QxSdk::AdReport::GE::GEMap& map) override { events.push_back(map); }
    void LogDeviceInfo(const QxSdk::AdReport::GE::GEMap& map) override { devices.push_back(map); }
};

TEST_F(GameAdLayer, TheHostGivesTheGeReporterItsFactsAndTheAppsReturn) {
    using QxSdk::AdReport::GE::GEAdReporter;
    // The fixture does not clear the reporter's static records, so this test does so itself, here
    // and at its end.
    GEAdReporter::ResetForTests();
    // The shipped rows write countries in lower case; the log shows them upper-cased.
    QxPreferences::SetString("UserInfoKeyOriginalCountryCode", "us");
    QxPreferences::SetString("UserInfoKeyOriginalCountrySource", "sim");
    // The real module supplies the facts here, so the country, the version and the app's return
    // come through the host's own code.
    auto module = std::make_shared<QxSDKModule>();
    auto log = std::make_shared<AdLog>();
    auto reporter = std::make_shared<GEAdReporter>(module, log);
    reporter->Init();
    ASSERT_EQ(log->devices.size(), 1u);
    const auto& device = log->devices[0];
    EXPECT_EQ(device["country"], "US");
    EXPECT_EQ(device["country_source"], "sim");
    EXPECT_EQ(device["uuid"], QxFramework::QxFAppInfo::GetUUid());
    EXPECT_EQ(device["app_version_name"], QxFramework::QxFAppInfo::GetAppVersion());
    const std::string ram = device["ram"].get<std::string>();
    // Longer than two characters, so there is something in front of the "MB". The amount depends
    // on the machine and is not checked.
    EXPECT_TRUE(ram.size() > 2 && ram.substr(ram.size() - 2) == "MB") << ram;

    // A click, then the app comes back to the foreground: the return is logged once.
    QxSdk::Ad::QxAdInfo info;
    info.AdUnitId = "unit";
    info.AdType = AdType::Interstitial;
    info.EventTime = QxSdk::QxAdUtils::GetUtcNowTimeStamp();
    // The tracking rules need request, load, display and click in this order, or the click would
    // be refused and no return could follow. The three events share one stamp, which is accepted.
    reporter->OnAdRequest("test", "unit", AdType::Interstitial);
    reporter->OnAdLoaded(info);
    reporter->OnAdDisplayed(info);
    reporter->OnAdClick(info);
    engine::Lifecycle::Focus(true);
    // Taken after the first focus call, so that the comparison below covers the three calls that
    // follow.
    const auto logged = log->devices.size();
    engine::Lifecycle::Focus(false);
    engine::Lifecycle::Focus(true);
    // Focus is already held, so this call changes nothing. The lost focus and the regained one
    // account for the two added device records.
    engine::Lifecycle::Focus(true);
    int returns = 0;
    for (const auto& e : log->events) returns += e["event_name"] == "ad_return";
    // The first return uses up the click, so further focus calls find nothing to report.
    EXPECT_EQ(returns, 1);
    EXPECT_EQ(log->devices.size(), logged + 2) << "the device log runs again on each focus change";
    GEAdReporter::ResetForTests();
}

// The fixture's empty table has no ad_initialization switch, which is what turns the ads off here.
TEST_F(GameAdLayer, WithAdsOffTheLaunchSucceedsAtOnceAndNothingStarts) {
    std::vector<LaunchState> states;
    TileAdQxSDKUtil::InitQxAdSDK([&states](LaunchState s) { states.push_back(s); });
    // No frame has run: the callback came before InitQxAdSDK returned.
    EXPECT_EQ(states, std::vector<LaunchState>{LaunchState::Success});
    EXPECT_FALSE(QxAdManager::hasInit());
    int failed = 0;
    // The reward callback fails the test if it runs, since nobody may be paid while ads are off.
    // The caller still hears of the failure, once and within the call.
    TileAdQxSDKUtil::ShowReward(
        "reward_buy_life", [] { FAIL(); }, [&failed] { ++failed; });
    EXPECT_EQ(failed, 1);
}

TEST_F(GameAdLayer, OutsideAConsentRegionTheLaunchGoesOnBeforeTheSdkIsReady) {
    // google_CMP is false, so the launch does not wait for a consent form. The missing
    // reward_buy_life_daily_count is left out on purpose for the second half.
    Game({{"ad_initialization", "1"}, {"reward", "1"}, {"reward_buy_life", "1"}, {"google_CMP", "false"}});
    std::vector<LaunchState> states;
    TileAdQxSDKUtil::InitQxAdSDK([&states](LaunchState s) { states.push_back(s); });
    EXPECT_EQ(states, std::vector<LaunchState>{LaunchState::Success});
    EXPECT_TRUE(QxAdManager::hasInit());
    // No frame has run since the start, so the SDK is still coming up although the launch has
    // already gone on.
    EXPECT_FALSE(QxAdManager::MaxInitSuccess());

    // Refused by the chance's daily count (missing: none): the caller hears, and no tip is due.
    int failed = 0, earned = 0;
    TileAdQxSDKUtil::ShowReward(
        "reward_buy_life", [&earned] { ++earned; }, [&failed] { ++failed; });
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(earned, 0);
    // The refused attempt still counts as a chance, and the hindrance is logged next to it.
    EXPECT_EQ(Sent("ad_chance"), 1);
    EXPECT_EQ(Sent("ad_willshow_hinder"), 1);
}

TEST_F(GameAdLayer, TheConsentFormShowsAgainAfterNinetyDaysOrOnceWithoutConsent) {
    struct Case {
        const char* pre;
        const char* now;
        int daysAgo;  // -1: never reported
        bool retried;
        bool shown;
    };
    // The first two rows sit on either side of the 90-day limit. "0000" shows the form after 10
    // days already, unless the retry has been used. With neither a stamp nor purposes nothing is
    // shown.
    for (const Case& c : std::vector<Case>{{"1111", "1111", 89, false, false},
                                           {"1111", "1111", 90, false, true},
                                           {"", "", -1, false, false},
                                           {"0000", "0000", 10, false, true},
                                           {"0000", "0000", 10, true, false}}) {
        SCOPED_TRACE(std::string(c.pre) + " " + std::to_string(c.daysAgo) + (c.retried ? " retried" : ""));
        engine::Preferences::ResetForTests();
        sdk_->ClearCalls();
        purposes_ = c.now;
        // The extra 1000 puts the stamp just past the full number of days, so 90 days is over the
        // limit while 89 days is still well under it.
        if (c.daysAgo >= 0)
            QxPreferences::SetString(QxSDKModule::cmpKey,
                                     std::to_string(QxFramework::DateTimeUtils::GetCurrentTimestamp() -
                                                    c.daysAgo * QxFramework::DateTimeUtils::OneDay - 1000));
        if (c.retried) QxPreferences::SetInt(QxSDKModule::CMPRetryShowKey, 1);
        auto module = std::make_shared<QxSDKModule>();
        int finished = 0;
        // The purposes handed in equal the current ones in every row, so the form depends on the
        // stamp and the retry flag, not on a change of text.
        module->OnCMPEnableInitEvent(c.pre, [&finished] { ++finished; });
        engine_.RunFrames(2);
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(Sent("google_cmp_show") > 0, c.shown);
        // After a "0000" row the retry flag is there, set either by the test or by the form just
        // shown; this is what keeps the retry to a single one.
        EXPECT_TRUE(QxPreferences::HasKey(QxSDKModule::CMPRetryShowKey) || std::string(c.pre) != "0000");
        // Sent counts over the whole list, so it is emptied for the next case.
        seen_.clear();
    }
    // A stamp that cannot be read counts as none.
    engine::Preferences::ResetForTests();
    purposes_ = "1111";
    // Were this read as 0 or as a very old time, the form would appear; the check below expects
    // that it does not.
    QxPreferences::SetString(QxSDKModule::cmpKey, "yesterday");
    auto module = std::make_shared<QxSDKModule>();
    int finished = 0;
    module->OnCMPEnableInitEvent("1111", [&finished] { ++finished; });
    engine_.RunFrames(2);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Sent("google_cmp_show"), 0);
    // A purpose text that changed during the SDK's start is reported as its form.
    module->OnCMPEnableInitEvent("", [] {});
    // The purposes were empty before and are "1111" now. The difference alone is logged as a show,
    // within the call and without a frame.
    EXPECT_EQ(Sent("google_cmp_show"), 1);
}

}  // namespace
