// How reports spell ad values (network names, unit ids, formats, keys, eCPM, days), the records'
// text forms, and the reporters' events: names, key order and value types.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/sdk/qx_ad_utils.h"
#include "ads/sdk/tests/ad_test_host.h"

namespace {

using namespace adtest;
using Corvane::Ads::Mediation::ScriptedLoad;
using Corvane::Ads::Mediation::ScriptedShow;

// An ad record with fixed unit and placement, so that differences in a result come from the
// network and the format.
Ad::QxAdInfo Info(const std::string& network, AdType type = AdType::Interstitial) {
    Ad::QxAdInfo i;
    i.AdUnitId = "unit";
    i.NetworkName = network;
    i.NetworkPlacement = "np";
    i.AdType = type;
    return i;
}

TEST(QxAdExtened, NetworkNamesAreNormalised) {
    // Names are matched by a part of the text and without regard to case. "Fyber TikTok" fits two
    // networks and must give inneractive, so the order of the checks matters. An unknown name is
    // only put in lower case.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Google AdMob", "admob"},
        {"ADMOB bidding", "admob"},
        {"Liftoff Monetize", "vungle"},
        {"Fyber TikTok", "inneractive"},
        {"TikTok", "pangle"},
        {"Verve", "pubnative"},
        {"Amazon Publisher", "amazon"},
        {"Unity Ads", "unity"},
        {"Meta Facebook", "facebook"},
        {"SomeNet", "somenet"},
        {"", ""},
    };
    for (const auto& c : cases) {
        auto i = Info(c.first);
        EXPECT_EQ(QxAdExtened::FormatNetwork(&i), c.second) << c.first;
    }
    // A missing record gives an empty name and no crash.
    EXPECT_EQ(QxAdExtened::FormatNetwork(nullptr), "");
}

TEST(QxAdUtils, UnitIdsFormatsKeysEcpmAndDays) {
    AdLayerFixture f;
    f.host->config["ad_banner_id"] = std::string("ban");
    f.host->config["amazon_slot_id_int"] = std::string("amz-int");
    f.host->config["verve_id_3"] = std::string("v3");
    f.Init();
    // The network decides what a report shows as the unit. AppLovin keeps the ad's own unit id and
    // an unknown network shows its placement. Unity and Verve add to the placement, Verve ending
    // with the configured "v3". Amazon ignores the placement and takes a configured id: the banner
    // unit for banners, the slot id for interstitials.
    const std::vector<std::tuple<std::string, AdType, std::string>> units = {
        {"AppLovin", AdType::Interstitial, "unit"},          {"Unity Ads", AdType::Reward, "np_unitygame"},
        {"Verve", AdType::Reward, "np_com.example.game_v3"}, {"Amazon", AdType::Banner, "ban"},
        {"Amazon", AdType::Interstitial, "amz-int"},         {"Other", AdType::Banner, "np"},
    };
    for (const auto& [network, type, want] : units) {
        auto i = Info(network, type);
        EXPECT_EQ(QxAdUtils::FormatAdUnitId(&i), want) << network;
    }
    EXPECT_EQ(QxAdUtils::FormatAdUnitId(nullptr), "");
    EXPECT_EQ(QxAdUtils::FormatAdType(AdType::Banner), "Banner");
    EXPECT_EQ(QxAdUtils::FormatAdType(AdType::Interstitial), "Fullscreen");
    // A value outside the enum falls through to the rewarded name.
    EXPECT_EQ(QxAdUtils::FormatAdType(static_cast<AdType>(7)), "Rewarded Ad");
    EXPECT_EQ(QxAdUtils::GetAdTypeShowCountKey(AdType::Reward), "user_reward_count");
    EXPECT_EQ(QxAdUtils::GetAdTypeRevenueKey(AdType::Interstitial), "user_interstitial_ltv");
    auto paid = Info("x");
    // Negative revenue counts as 0, so the eCPM cannot go below 0. A real value is multiplied by
    // 1000: 0.0025 gives 2.5.
    paid.Revenue = -1;
    EXPECT_EQ(QxAdExtened::Ecpm(paid), 0.0f);
    paid.Revenue = 0.0025;
    EXPECT_FLOAT_EQ(QxAdExtened::Ecpm(paid), 2.5f);
    const auto t0 = QxAdUtils::ConvertLongToDateTime(1'000'000'000'000);
    // 47 hours are one day and 23 hours; the part day is dropped.
    EXPECT_EQ(QxAdUtils::TimeInterval(t0, t0 + std::chrono::hours(47)), 1);
    // Both halves end on the even millisecond: 1.5 ms goes up to 2 and 2.5 ms goes down to 2.
    EXPECT_EQ(QxAdUtils::ConvertDataTimeToLong(t0 + std::chrono::microseconds(1500)), 1'000'000'000'002);
    EXPECT_EQ(QxAdUtils::ConvertDataTimeToLong(t0 + std::chrono::microseconds(2500)), 1'000'000'000'002);
    // 32 characters is the length of a GUID written without hyphens.
    EXPECT_EQ(QxAdUtils::GetGUID().size(), 32u);
    Ad::QxAdError e;
    // -1001 is one of the codes excluded by default, so it does not count as a waterfall failure;
    // 204 does.
    e.Code = -1001;
    EXPECT_FALSE(QxAdExtened::MatchWaterFallFailErrorType(e));
    e.Code = 204;
    EXPECT_TRUE(QxAdExtened::MatchWaterFallFailErrorType(e));
}

// The fields about the mediated network stay set throughout, but are written for code -4205 and
// left out for 204, so the code decides and not the fields.
TEST(QxAdRecords, TextForms) {
    Ad::QxAdError e;
    e.Code = -4205;
    e.Message = "m";
    e.MediatedNetworkErrorCode = 7;
    e.MediatedNetworkErrorMessage = "net";
    e.AdLoadFailureInfo = "info";
    EXPECT_EQ(e.ToString(),
              "[ErrorInfo code: -4205, message: m, mediatedNetworkCode: 7, mediatedNetworkMessage: net, "
              "adLoadFailureInfo: info]");
    e.Code = 204;
    EXPECT_EQ(e.ToString(), "[ErrorInfo code: 204, message: m, adLoadFailureInfo: info]");
    // A reward needs both a label and an amount: either one missing makes it invalid.
    EXPECT_FALSE((Ad::QxReward{"", 1}).IsValid());
    EXPECT_FALSE((Ad::QxReward{"coin", 0}).IsValid());
    EXPECT_EQ((Ad::QxReward{"coin", 2}).ToString(), "Reward: 2 coin");
}

// True only if the key is there and its value has exactly type T; a missing key gives false and
// does not throw. It tells a float from an int, which a comparison of texts would not.
template <class T>
bool Holds(const AdReport::ReportParams& p, const std::string& key) {
    auto v = p.Find(key);
    return v && std::holds_alternative<T>(*v);
}

// One run gives both outcomes: the interstitial is scripted to fail with 204 and the rewarded ad
// loads.
TEST(ESAdReporter, EventsCarryTheirKeysInOrderWithTheirTypes) {
    AdLayerFixture f;
    f.host->config["dynamic_ad_interstitial_id"] = std::vector<std::string>{"int1"};
    f.host->config["dynamic_ad_reward_id"] = std::vector<std::string>{"rew1"};
    f.host->afid = "af-1";
    f.sdk->ScriptLoads("int1", {ScriptedLoad{.Fill = false, .ErrorCode = 204}});
    f.Init();
    f.Pump();
    const auto request = f.es->Named("ad_request").at(0);
    EXPECT_EQ(request.params.Keys(), (std::vector<std::string>{"ad_type", "request_source", "ad_unit_id"}));
    std::vector<Sent> failed, loaded;
    // Sorts the returns by max_code, where "200" marks a load that worked. Banner returns are left
    // out, so each list should hold one event.
    for (const auto& s : f.es->Named("ad_request_return"))
        if (std::get<std::string>(*s.params.Find("ad_type")) != "banner")
            (std::get<std::string>(*s.params.Find("max_code")) == "200" ? loaded : failed).push_back(s);
    ASSERT_EQ(failed.size(), 1u);
    // max_code leads the keys of a failure but comes last for a load. The lists are compared in
    // order, so moving a key breaks the test.
    EXPECT_EQ(failed[0].params.Keys(), (std::vector<std::string>{"max_code", "ad_type", "ad_unit_id"}));
    EXPECT_EQ(std::get<std::string>(*failed[0].params.Find("max_code")), "204");
    ASSERT_EQ(loaded.size(), 1u);  // the rewarded ad; no banner unit is configured
    EXPECT_EQ(loaded[0].params.Keys(),
              (std::vector<std::string>{"ad_type", "ad_unit_id", "ad_unit_format", "network_name", "source",
                                        "creative_id", "publisher_revenue", "max_callback_id", "af_id",
                                        "total_reward_show_count", "today_reward_show_count", "max_code"}));
    // Types are checked as well as names: revenue goes out as a number, while max_code above is
    // text.
    EXPECT_TRUE(Holds<float>(loaded[0].params, "publisher_revenue"));
    EXPECT_TRUE(Holds<int>(loaded[0].params, "total_reward_show_count"));
}

// The stored values are a total of 41 and 5 for today, saved on install day 2, while the host now
// says day 3. The 5 therefore belongs to an earlier day and must not be carried on.
TEST(ESAdReporter, RewardCountsAreThoseBeforeTheImpressionAndRestartOnANewDay) {
    AdLayerFixture f;
    f.host->config["dynamic_ad_reward_id"] = std::vector<std::string>{"rew1"};
    f.host->prefs["ArtRewardedAdManagerTotalRewardShowCountKey"] = 41;
    f.host->prefs["ArtRewardedAdManagerTodayRewardShowCountKey"] = 5;
    f.host->prefs["_artRewardedAdManagerTodayRewardShowCountInstallDaysKey"] = 2;
    f.host->daysAfterInstall = 3;
    f.Init();
    f.Pump();
    auto listener = std::make_shared<RecordingListener>();
    QxAdManager::ShowRewarded("a", listener);
    f.Advance(1.0);
    QxAdManager::ShowRewarded("b", listener);
    f.Advance(1.0);
    const auto shows = f.es->Named("ad_didshow");
    ASSERT_EQ(shows.size(), 2u);
    EXPECT_EQ(std::get<int>(*shows[0].params.Find("total_reward_show_count")), 0);
    // 41 stored plus the first show gives 42; the second show itself is not yet in the number.
    EXPECT_EQ(std::get<int>(*shows[1].params.Find("total_reward_show_count")), 42);
    // The daily count began again at 0 on the new day, so only the first show is in it.
    EXPECT_EQ(std::get<int>(*shows[1].params.Find("today_reward_show_count")), 1);
    EXPECT_EQ(std::get<std::string>(*shows[0].params.Find("currency")), "USD");
    EXPECT_EQ(std::get<std::string>(*shows[0].params.Find("winner")), "only_layer");
    // After both shows the saved total is 41 + 2 = 43.
    EXPECT_EQ(std::get<int>(f.host->prefs["ArtRewardedAdManagerTotalRewardShowCountKey"]), 43);
    // This common property counts just the two shows made here and does not start from the stored
    // 41.
    EXPECT_EQ(std::get<int>(f.es->common["user_reward_count"]), 2);
    EXPECT_TRUE(std::holds_alternative<float>(f.es->common["user_reward_ltv"]));
}

// One object plays all four kits, so a test can hand it to several reporters and then look at each
// channel's own list. Plain FireBase events are dropped; only the impressions are kept.
class RecordingKits final : public AdReport::IAFKitReporter,
                            public AdReport::IFlurryKitReporter,
                            public AdReport::IFireBaseKitReporter,
                            public AdReport::IABTestKitReporter {
public:
    void AFReport(const std::string& n, const AdReport::ReportParams& p) override { af.push_back({n, p}); }
    void FlurryReport(const std::string& n, const AdReport::ReportParams& p) override {
        flurry.push_back({n, p});
    }
    void FireBaseReportAdImpression(const Ad::QxAdInfo& i) override { impressions.push_back(i.AdUnitId); }
    void FireBaseReport(const std::string&, const AdReport::ReportParams&) override {}
    void Report(const std::string& n) override { ab.push_back(n); }
    // Stored as name=value, using the reports' own text form of a float, so the expected strings
    // depend on that format too.
    void Report(const std::string& n, float v) override {
        ab.push_back(n + "=" + AdReport::ReportValueText(v));
    }
    std::vector<Sent> af, flurry;
    std::vector<std::string> impressions, ab;
};

// Fails on each paid impression, to test that one faulty reporter does not silence the others.
class ThrowingReporter final : public AdReport::DefaultEmptyAdAnalysisReporter {
public:
    void onAdRevenuePaid(const Ad::QxAdInfo&) override { throw std::runtime_error("reporter fault"); }
};

TEST(AdAnalysisReport, ABannerImpressionReachesEveryChannelEvenPastAThrowingReporter) {
    AdLayerFixture f;
    f.host->config["ad_banner_id"] = std::string("ban");
    f.host->afid = "af-1";
    f.sdk->SetFallbackLoad({.Fill = true, .Ecpm = 1.5});
    auto kits = std::make_shared<RecordingKits>();
    auto b = f.Builder();
    // The throwing reporter comes first, so if its exception ended the round, no other reporter
    // would be reached.
    b.SetAdReporter({std::make_shared<ThrowingReporter>(), std::make_shared<AdReport::ESAdReporter>(f.es),
                     std::make_shared<AdReport::AFAdReporter>(kits),
                     std::make_shared<AdReport::FlurryAdReporter>(kits),
                     std::make_shared<AdReport::FireBaseAdReporter>(kits),
                     std::make_shared<AdReport::ABTestAdReporter>(kits)});
    f.Init(b);
    f.Pump();
    QxAdManager::ShowBanner("home");
    // The paid event is built by hand and raised on the SDK's banner event, which fixes the
    // revenue and the placement that the channels must show.
    Corvane::Ads::Mediation::AdInfo paid;
    paid.AdUnitIdentifier = "ban";
    paid.NetworkName = "AppLovin";
    paid.Placement = "home";
    paid.Revenue = 0.0015;
    f.sdk->Events().Banner.OnAdRevenuePaid("ban", paid);
    f.Pump(1);
    const auto shows = f.es->Named("ad_didshow");
    ASSERT_EQ(shows.size(), 1u);
    // Reward counts belong to rewarded ads and are absent from a banner's event.
    EXPECT_FALSE(shows[0].params.Has("total_reward_show_count"));
    ASSERT_EQ(kits->af.size(), 1u);
    EXPECT_EQ(kits->af[0].name, "ad_banner_didshow_source");
    EXPECT_EQ(kits->af[0].params.Keys(),
              (std::vector<std::string>{"AppVersion", "NetworkPlacementId", "NetworkName", "AdUnitId",
                                        "AdUnitFormat", "Country", "af_revenue", "af_currency",
                                        "af_customer_user_id"}));
    // This channel gets the revenue as text, unlike the float in the ES events.
    EXPECT_EQ(std::get<std::string>(*kits->af[0].params.Find("af_revenue")), "0.0015");
    ASSERT_FALSE(kits->flurry.empty());
    // Other Flurry events may come before it, so only the last one is looked at.
    EXPECT_EQ(kits->flurry.back().name, "AD_Banner");
    EXPECT_EQ(std::get<std::string>(*kits->flurry.back().params.Find("did_show")), "home");
    EXPECT_EQ(kits->ab, std::vector<std::string>{"banner_publisher_revenue=0.0015"});
    EXPECT_EQ(kits->impressions, std::vector<std::string>{"ban"});
    // The exception was not lost: it reached the host's fatal log.
    EXPECT_FALSE(f.host->fatals.empty());
}

// Calls the report directly, without loading or showing an ad, so only the routing by format is
// tested.
TEST(AdAnalysisReport, WillShowGoesToTheChannelsByFormat) {
    AdLayerFixture f;
    auto kits = std::make_shared<RecordingKits>();
    auto b = f.Builder();
    auto report = std::make_shared<AdReport::FlurryAdReporter>(kits);
    // `report` is passed twice on purpose; two calls must still give two Flurry events, not four.
    b.SetAdReporter({std::make_shared<AdReport::ESAdReporter>(f.es), report, report,
                     std::make_shared<AdReport::ABTestAdReporter>(kits)});
    f.Init(b);
    QxAdManager::AdAnalysisReport()->ReportAdWillShow("home", AdType::Banner);
    QxAdManager::AdAnalysisReport()->ReportAdWillShow("lvl", AdType::Reward);
    EXPECT_EQ(f.es->Named("ad_willshow").size(), 1u);  // banners send no ES will-show
    ASSERT_EQ(kits->flurry.size(), 2u);                // the reporter added twice is kept once
    // The key itself differs by format: will_show for a banner, willshow for a rewarded ad, which
    // also carries first_login_version.
    EXPECT_EQ(kits->flurry[0].params.Keys(), std::vector<std::string>{"will_show"});
    EXPECT_EQ(kits->flurry[1].name, "AD_Reward");
    EXPECT_EQ(kits->flurry[1].params.Keys(), (std::vector<std::string>{"willshow", "first_login_version"}));
    // The A/B channel hears both formats, with the format written into the event name.
    EXPECT_EQ(kits->ab, (std::vector<std::string>{"ad_banner_will_show", "ad_reward_will_show"}));
}

// A request for a dynamic unit has the three usual keys first and then three of its own.
TEST(ESAdReporter, ADynamicUnitsRequestCarriesItsWindow) {
    AdLayerFixture f;
    f.host->config["interstitial_max_switch"] = true;
    f.host->config["request_ad_interstitial_id"] = std::string("dyn");
    f.host->dynamicConfig = {100, 0, 10, 2, 3, 0};
    f.Init();
    f.Pump();
    const auto requests = f.es->Named("ad_request");
    ASSERT_FALSE(requests.empty());
    const auto& p = requests[0].params;
    EXPECT_EQ(p.Keys(), (std::vector<std::string>{"ad_type", "request_source", "ad_unit_id", "request_floor",
                                                  "request_ceiling", "retry_request_number"}));
    // Floor and ceiling are sent as text, but the retry number as an int.
    EXPECT_EQ(std::get<std::string>(*p.Find("request_floor")), "8");
    EXPECT_EQ(std::get<std::string>(*p.Find("request_ceiling")), "13");
    EXPECT_TRUE(Holds<int>(p, "retry_request_number"));
}

}  // namespace
