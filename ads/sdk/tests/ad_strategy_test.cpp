// The unit strategies: which unit wins a show, how the waterfall's base tier moves, the dynamic
// price windows and the new-user strategy's life.
#include <gtest/gtest.h>

#include <locale>
#include <string>
#include <vector>

#include "ads/sdk/qx_ad_type_dynamic_strategy.h"
#include "ads/sdk/qx_ad_unit_id_water_fall_strategy.h"
#include "ads/sdk/qx_ad_utils.h"
#include "ads/sdk/tests/ad_test_host.h"

namespace {

using namespace adtest;
using AdUnitId::QxAdTypeDynamicStrategy;
using AdUnitId::QxAdTypeNewUserStrategy;
using AdUnitId::QxAdUnitIdAdTypeWaterFallStrategy;
using Corvane::Ads::Mediation::ScriptedLoad;

// Takes the price as eCPM, per thousand impressions, and stores it as revenue per single
// impression, so 40 becomes 0.04. The tests can then quote the same unit as the tier bounds and
// price windows.
Ad::QxAdInfo Loaded(const std::string& unit, float ecpm, AdType type = AdType::Interstitial,
                    const std::string& network = "AppLovin") {
    Ad::QxAdInfo i;
    i.AdUnitId = unit;
    i.AdType = type;
    i.Revenue = ecpm / 1000.0;
    i.NetworkName = network;
    return i;
}

// The waterfall table relies on the default code being one the strategy counts as a failure, since
// its 'F' steps pass only the unit.
Ad::QxAdError Failed(const std::string& unit, int code = 204, AdType type = AdType::Interstitial) {
    Ad::QxAdError e;
    e.adUnitId = unit;
    e.Code = code;
    e.AdType = type;
    return e;
}

// Each row gets its own fixture, so neither a load record nor a winner mark can leak into the
// next. The row is checked twice: by the unit the SDK was asked to show, and by the mark left on
// that unit's ad.
TEST(QxAdTypeStrategyController, TheWinnerIsTheDearerLoadAndTheMainUnitOnATie) {
    struct Case {
        std::string name;
        // Three states share this field: a price of zero or more loads with that eCPM, a negative
        // one fails to load and stays unready, and an empty one fails to load but is made ready
        // afterwards.
        std::optional<double> mainEcpm;  // none: ready without a load record
        std::optional<double> altEcpm;   // none: not ready
        std::string shown, winner;
    };
    const std::vector<Case> cases = {
        {"tie", 2.5, 2.5, "int1", "layer"},
        {"alternate dearer", 2.5, 2.6, "alt", "alternate"},
        {"main without a load record", std::nullopt, 9.0, "int1", "layer"},
        {"only the alternate", -1.0, 2.0, "alt", "only_alternate"},
        {"only the main", 2.0, std::nullopt, "int1", "only_layer"},
    };
    for (const auto& c : cases) {
        AdLayerFixture f;
        f.host->config["dynamic_ad_interstitial_id"] = std::vector<std::string>{"int1"};
        f.host->config["interstitial_winner_switch"] = true;
        f.host->config["ad_interstitial_id_w"] = std::string("alt");
        // Testing the optional first keeps the dereference valid. Both the empty and the negative
        // case end up scripted without a fill and are told apart only after the pump.
        const bool mainLoads = c.mainEcpm && *c.mainEcpm >= 0;
        f.sdk->ScriptLoads("int1",
                           {mainLoads ? ScriptedLoad{.Ecpm = *c.mainEcpm} : ScriptedLoad{.Fill = false}});
        f.sdk->ScriptLoads("alt",
                           {c.altEcpm ? ScriptedLoad{.Ecpm = *c.altEcpm} : ScriptedLoad{.Fill = false}});
        f.sdk->SetFallbackLoad({.Fill = false});
        f.Init();
        f.Pump();
        // This has to follow the pump, when the scripted failure has been delivered. The unit is
        // then ready with no price to compare, and the main unit is expected to win even against
        // an alternate at 9.0.
        if (!c.mainEcpm) f.sdk->SetReady("int1", true);
        QxAdManager::ShowInterstitial("pass");
        EXPECT_EQ(f.sdk->CountCalls("ShowInterstitial " + c.shown), 1) << c.name;
        // The mark is read from the ad of the unit that should have been shown, so a winner
        // written to the other unit's ad would fail the row.
        auto* ad = QxAdManager::RetrieveQxAd(c.shown, AdType::Interstitial);
        EXPECT_EQ(std::get<std::string>(ad->externalParams["winner"]), c.winner) << c.name;
    }
}

TEST(QxAdTypeStrategyController, NeitherReadyWritesNoWinnerAndBannersAreNeverReady) {
    AdLayerFixture f;
    f.host->config["ad_banner_id"] = std::string("ban");
    f.host->config["dynamic_ad_interstitial_id"] = std::vector<std::string>{"int1"};
    f.sdk->SetFallbackLoad({.Fill = false});
    f.Init();
    f.Pump();
    // A starting value that matches no unit proves that the call writes its output argument even
    // when it returns false.
    std::string unit = "x";
    EXPECT_FALSE(QxAdManager::AdUnitIdContext()->GetReadyAdTypeUnitID(AdType::Interstitial, unit));
    EXPECT_EQ(unit, "");
    // Uses count because operator[] would insert the very key whose absence is being checked.
    EXPECT_FALSE(QxAdManager::RetrieveQxAd("int1", AdType::Interstitial)->externalParams.count("winner"));
    EXPECT_FALSE(QxAdManager::AdUnitIdContext()->GetReadyAdTypeUnitID(AdType::Banner, unit));
    // For banners the configured unit is still handed out although the result is false, so a
    // caller must not take a filled-in unit as a sign of readiness.
    EXPECT_EQ(unit, "ban");
    EXPECT_FALSE(QxAdManager::IsReady(AdType::Banner));
}

// A waterfall of five tiers over the test host; each case drives loads (eCPM) and failures.
struct WaterfallFixture : AdLayerFixture {
    // Everything must be in the host before Init. The case's own configuration is applied after
    // the defaults and so can replace them, and a stored base of zero or less writes no
    // preference, which leaves the first load to fix the base.
    explicit WaterfallFixture(std::map<std::string, TestHost::Value> config, int storedBase = -1) {
        host->config["dynamic_ad_interstitial_id"] = std::vector<std::string>{"t1", "t2", "t3", "t4", "t5"};
        // Bounds follow the tier order counting from 1: t1 has 10, t3 has 30 and t5 has 50. A load
        // is compared with the bound of the base tier.
        host->bounds = {10, 20, 30, 40, 50};
        for (auto& e : config) host->config[e.first] = e.second;
        if (storedBase > 0) host->prefs["unit_id_base_level_interstitial"] = storedBase;
        Init();
        // The strategy under test is built directly and fed by direct calls, without pumping the
        // SDK, so a case's steps alone drive it. Clearing the reports afterwards leaves only what
        // those steps send.
        strategy = std::make_unique<QxAdUnitIdAdTypeWaterFallStrategy>(AdType::Interstitial);
        es->sent.clear();
    }
    // Turns the tier reports into short texts in the order they were sent and ignores other
    // events. A base_id_change with change_type "up" and base_id 4 becomes "up 4"; it must carry
    // the first as a string and the second as an int, or std::get throws.
    std::vector<std::string> Changes() const {
        std::vector<std::string> out;
        for (const auto& s : es->sent)
            if (s.name == "base_id_change")
                out.push_back(std::get<std::string>(*s.params.Find("change_type")) + " " +
                              std::to_string(std::get<int>(*s.params.Find("base_id"))));
            else if (s.name == "adunit_upgread_restricted")
                out.push_back("restricted");
        return out;
    }
    std::unique_ptr<QxAdUnitIdAdTypeWaterFallStrategy> strategy;
};

TEST(QxAdUnitIdAdTypeWaterFallStrategy, TheBaseTierMovesAsLoadsAndFailuresSay) {
    struct Step {
        char kind;  // 'L' load, 'F' counted failure
        std::string unit;
        float ecpm;
    };
    struct Case {
        std::string name;
        std::map<std::string, TestHost::Value> config;
        int storedBase;
        std::vector<Step> steps;
        // The tiers expected after the last step. They differ only in the fast demotion row, where
        // the base drops from 3 to 2 while the current tier is already 1.
        int base, cur;
        std::vector<std::string> changes;
    };
    // A raise takes two loads above the bound. By default they must be consecutive: against 30,
    // the loads 31, 29, 31, 31 raise only at the last, because 29 restarts the count. With the
    // upgrade type set, 31, 29, 31 is enough, since the total counts. With a maximum of 3 raises,
    // base 1 climbs to 4 and the next pair only reports the restriction. A zoom of 150 gives 30 *
    // 150 / 100 = 45, so two loads at 44 do nothing and two at 46 raise.
    const std::vector<Case> cases = {
        {"first load fixes the base", {}, -1, {{'L', "t3", 1}}, 3, 3, {"initial 3"}},
        {"consecutive: above, below, above, above",
         {},
         3,
         {{'L', "t3", 31}, {'L', "t3", 29}, {'L', "t3", 31}, {'L', "t3", 31}},
         4,
         4,
         {"up 4"}},
        {"total: the second above",
         {{"interstitial_upgrade_type", true}},
         3,
         {{'L', "t3", 31}, {'L', "t3", 29}, {'L', "t3", 31}},
         4,
         4,
         {"up 4"}},
        {"equal to the bound does not count", {}, 3, {{'L', "t3", 30}, {'L', "t3", 30}}, 3, 3, {}},
        {"top tier: no upgrade check", {}, 5, {{'L', "t5", 99}, {'L', "t5", 99}, {'L', "t5", 99}}, 5, 5, {}},
        {"fourth raise restricted",
         {{"dynamic_max_upgread_times", 3}},
         1,
         {{'L', "t1", 99},
          {'L', "t1", 99},
          {'L', "t2", 99},
          {'L', "t2", 99},
          {'L', "t3", 99},
          {'L', "t3", 99},
          {'L', "t4", 99},
          {'L', "t4", 99}},
         4,
         4,
         {"up 2", "up 3", "up 4", "restricted"}},
        {"fast demotion: two failures of the base",
         {},
         3,
         {{'F', "t3", 0}, {'F', "t3", 0}},
         2,
         1,
         {"down 2"}},
        {"base 1 stays", {}, 1, {{'F', "t1", 0}, {'F', "t1", 0}}, 1, 1, {}},
        {"zoom 150 turns bound 30 into 45",
         {{"dynamic_ecpm_zoom", 150}},
         3,
         {{'L', "t3", 44}, {'L', "t3", 44}, {'L', "t3", 46}, {'L', "t3", 46}},
         4,
         4,
         {"up 4"}},
    };
    for (const auto& c : cases) {
        WaterfallFixture f(c.config, c.storedBase);
        for (const auto& s : c.steps) {
            if (s.kind == 'L')
                f.strategy->OnAdLoaded(Loaded(s.unit, s.ecpm));
            else
                f.strategy->OnAdLoadFailed(Failed(s.unit));
        }
        EXPECT_EQ(f.strategy->baseTier(), c.base) << c.name;
        EXPECT_EQ(f.strategy->curTier(), c.cur) << c.name;
        EXPECT_EQ(f.Changes(), c.changes) << c.name;
        // The stored base is checked only where a change was expected. In the other rows the
        // preference would hold just what the fixture itself put there.
        if (c.base > 0 && !c.changes.empty()) {
            EXPECT_EQ(std::get<int>(f.host->prefs["unit_id_base_level_interstitial"]), c.base) << c.name;
        }
    }
}

TEST(QxAdUnitIdAdTypeWaterFallStrategy, ASuccessClearsTheFailCountsOfItsTierAndBelowOnly) {
    WaterfallFixture f({}, 3);
    // One failure for each of three tiers leaves the base at 3, because demotion needs two
    // failures of the base tier itself.
    f.strategy->OnAdLoadFailed(Failed("t3"));
    f.strategy->OnAdLoadFailed(Failed("t2"));
    f.strategy->OnAdLoadFailed(Failed("t1"));
    // The load is for a tier below the base. It clears t2 and t1, while t3 keeps its failure and
    // stays one short of a demotion.
    f.strategy->OnAdLoaded(Loaded("t2", 1));
    EXPECT_EQ(f.strategy->FailCount("t1"), 0);
    EXPECT_EQ(f.strategy->FailCount("t2"), 0);
    EXPECT_EQ(f.strategy->FailCount("t3"), 1);
    EXPECT_EQ(f.strategy->baseTier(), 3);
    // The lowest tier has nothing below it to fall back to, so its request is the final one; t2
    // still has t1.
    EXPECT_TRUE(f.strategy->IsFinalRequest("t1"));
    EXPECT_FALSE(f.strategy->IsFinalRequest("t2"));
}

// The start time is kept as text in preferences, so the rows cover unusable texts as well as both
// sides of the 24 hour limit. Only a valid time more than 24 hours back may move the stored base
// from 3 to 4.
TEST(QxAdUnitIdAdTypeWaterFallStrategy, AColdStartRaisesTheBaseAfterTheConfiguredHours) {
    // Timestamps are in milliseconds, and the 64-bit type keeps 30 * hour and the sums with the
    // current time in range.
    const std::int64_t hour = 3'600'000;
    struct Case {
        std::string name;
        std::string stored;  // the previous cold start, relative hours or a raw text
        int base;
    };
    const auto now = QxAdUtils::GetCurrentTimestamp();
    // The last three rows guard against false raises. Reading "12ab" as 12, or taking "0" as a
    // real time, would look like a start in 1970 and pass the limit easily. The large negative
    // value lies close to the 64-bit minimum, so subtracting it from the current time would
    // overflow.
    const std::vector<Case> cases = {
        {"30 hours ago", std::to_string(now - 30 * hour), 4},
        {"23 hours ago", std::to_string(now - 23 * hour), 3},
        {"in the future", std::to_string(now + 30 * hour), 3},
        {"not a number", "12ab", 3},
        {"far before 1970", "-9223372036854775800", 3},
        {"never", "0", 3},
    };
    for (const auto& c : cases) {
        AdLayerFixture f;
        f.host->config["dynamic_ad_interstitial_id"] = std::vector<std::string>{"t1", "t2", "t3", "t4", "t5"};
        f.host->config["interstitial_cold_start_interval"] = 24;
        f.host->config["interstitial_interval_up_type"] = 2;
        f.host->prefs["unit_id_base_level_interstitial"] = 3;
        f.host->prefs["interstitial_ad_cold_start_time_key"] = c.stored;
        f.Init();
        // The check happens while the layer starts, so the strategy is fetched from the manager
        // instead of being built here. The cast yields null if another kind of strategy is in
        // charge.
        auto* strategy = dynamic_cast<QxAdUnitIdAdTypeWaterFallStrategy*>(
            QxAdManager::AdUnitIdContext()->WaterFall().Controller(AdType::Interstitial)->MainStrategy());
        ASSERT_NE(strategy, nullptr);
        EXPECT_EQ(strategy->baseTier(), c.base) << c.name;
        // Whatever was stored before, even an unreadable text, must be replaced by the current
        // time. The minute of tolerance covers the time that passes between taking now and each
        // row's start.
        const auto renewed =
            std::stoll(std::get<std::string>(f.host->prefs["interstitial_ad_cold_start_time_key"]));
        EXPECT_NEAR(static_cast<double>(renewed), static_cast<double>(now), 60'000.0) << c.name;
    }
}

TEST(WaterFallConfig, ABoundOutsideTheListIsAHundred) {
    AdLayerFixture f;
    f.host->bounds = {20};
    f.Init();
    auto c = AdUnitId::WaterFallConfig::GenerateForAdType(AdType::Reward);
    ASSERT_TRUE(c);
    // Tiers count from 1, so the single entry belongs to tier 1. Tier 2 has no entry and gets 100.
    EXPECT_EQ(c->GetUpgradeEcpmBound(1), 20.0f);
    EXPECT_EQ(c->GetUpgradeEcpmBound(2), 100.0f);
    EXPECT_FALSE(AdUnitId::WaterFallConfig::GenerateForAdType(AdType::Banner));
}

// F 2, C 3, minimum 0, maximum 100 unless a case says otherwise; windows floor..middle..ceiling.
struct DynamicCase {
    std::string name;
    float min = 0, max = 100;
    int downType = 0;
    float downInterval = 0;
    bool ceilingType = false, upType = false;
    float middle;
    // Applied in order to one strategy. The change is 1 for a load, -1 for a failure and 0 for
    // neither.
    std::vector<std::pair<int, float>> changes;  // change, middle given (load: eCPM)
    float floor, mid, ceiling;
    std::string mark;
};

TEST(QxAdTypeDynamicStrategy, WindowsMoveWithinTheirBounds) {
    // With lengths 2 and 3 a load at 12 gives 10..12..15. With the up type the load becomes the
    // floor: 12..14..17. A window that would cross a limit is moved whole, not cut: around 2.5 the
    // floor would be 0.5, so minimum 1 gives 1..3..6, and a load at 25 under maximum 20 gives
    // 15..17..20. Where the maximum takes hold, the mark is "T" with the ceiling type and "F"
    // without it.
    const std::vector<DynamicCase> cases = {
        {"load without up type", 0, 100, 0, 0, false, false, 10, {{1, 12}}, 10, 12, 15, ""},
        {"load with up type", 0, 100, 0, 0, false, true, 10, {{1, 12}}, 12, 14, 17, ""},
        {"first failure", 0, 100, 2, 1, false, false, 10, {{-1, 10}}, 3, 5, 8, ""},
        {"second consecutive failure", 0, 100, 2, 1, false, false, 10, {{-1, 10}, {-1, 5}}, 0, 2, 5, ""},
        {"minimum 1", 1, 100, 0, 0, false, false, 2.5f, {{0, 2.5f}}, 1, 3, 6, ""},
        {"ceiling type caps a load", 0, 20, 0, 0, true, false, 10, {{1, 25}}, 15, 17, 20, "T"},
        {"failure above the maximum", 0, 20, 0, 0, false, false, 25, {{-1, 25}}, 15, 17, 20, "F"},
    };
    for (const auto& c : cases) {
        AdLayerFixture f;
        f.Init();
        QxAdTypeDynamicStrategy s("dyn", AdType::Reward);
        // The fields are set directly, so the result depends on the row alone and not on the
        // host's configuration.
        s.floorLength = 2;
        s.ceilingLength = 3;
        s.requestPriceMin = c.min;
        s.requestPriceMax = c.max;
        s.priceDownType = c.downType;
        s.priceDownInterval = c.downInterval;
        s.priceCeilingType = c.ceilingType;
        s.requestUpType = c.upType;
        std::optional<AdUnitId::PriceRange> r;
        // The strategy keeps its state between calls, which is how the second failure is known to
        // be consecutive. Only the last window is compared. Note the argument order: price first,
        // then change.
        for (const auto& ch : c.changes) r = s.GeneratePriceRange(ch.second, ch.first);
        ASSERT_TRUE(r);
        EXPECT_FLOAT_EQ(r->Floor, c.floor) << c.name;
        EXPECT_FLOAT_EQ(r->Middle, c.mid) << c.name;
        EXPECT_FLOAT_EQ(r->Ceiling, c.ceiling) << c.name;
        auto& ext = QxAdManager::RetrieveQxAd("dyn", AdType::Reward)->externalParams;
        // The absence of a mark is tested before any operator[] access, which would create the
        // key.
        if (c.mark.empty())
            EXPECT_FALSE(ext.count("ceiling_type")) << c.name;
        else
            EXPECT_EQ(std::get<std::string>(ext["ceiling_type"]), c.mark) << c.name;
    }
}

// A number format with a comma, under which a stream built on the global locale would write 8.5 as
// "8,5".
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(QxAdTypeDynamicStrategy, TheSdkGetsItsWindowWithAPointWhateverTheLocaleAndOnlyAfterItsFirstWindow) {
    AdLayerFixture f;
    f.host->config["reward_max_switch"] = true;
    f.host->config["request_ad_reward_id"] = std::string("dyn");
    // The window comes from 10.5, 2 and 3: the floor is 10.5 - 2 = 8.5 and the ceiling 10.5 + 3 =
    // 13.5. Fractions are chosen on purpose, as whole numbers would not reveal a wrong decimal
    // sign.
    f.host->dynamicConfig = {100, 0, 10.5f, 2, 3, 0};
    f.sdk->SetFallbackLoad({.Fill = false});
    f.Init();
    auto* s = dynamic_cast<QxAdTypeDynamicStrategy*>(
        QxAdManager::AdUnitIdContext()->WaterFall().Controller(AdType::Reward)->MainStrategy());
    ASSERT_NE(s, nullptr);
    // Before the SDK is up there is no window, and an early load result changes nothing.
    s->OnAdLoaded(Loaded("dyn", 40, AdType::Reward));
    s->OnAdLoadFailed(Failed("dyn", 204, AdType::Reward));
    EXPECT_FALSE(s->currentPriceRange());
    EXPECT_EQ(f.sdk->ExtraParameter("dyn", "jC7Fp"), "");
    // The locale object takes ownership of the new facet and deletes it. The previous global
    // locale is put back right after the pump, before any ASSERT can leave the test, so later
    // tests don't inherit the comma.
    const auto old = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    f.Pump(1);
    std::locale::global(old);
    ASSERT_TRUE(s->currentPriceRange());
    EXPECT_EQ(f.sdk->ExtraParameter("dyn", "jC7Fp"), "8.5");
    EXPECT_EQ(f.sdk->ExtraParameter("dyn", "mCv4b"), "13.5");
    // The middle price is also stored for the ad type, as a float.
    EXPECT_FLOAT_EQ(std::get<float>(f.host->prefs["unit_id_middle_price_key_Reward"]), 10.5f);
    // A load from the one singled-out network leaves the window.
    s->OnAdLoaded(Loaded("dyn", 40, AdType::Reward, "Facebook Audience"));
    // A load at 40 lies far from the middle of 10.5, so even a partial reaction to it would show.
    EXPECT_FLOAT_EQ(s->currentPriceRange()->Middle, 10.5f);
}

TEST(QxAdTypeNewUserStrategy, ValidOnlyFromTheInstallDayUntilALimitIsReached) {
    struct Case {
        std::string name;
        int day, show, fail;
        bool valid;
    };
    // The second row has usable limits but no earlier record of the strategy, so the install day
    // alone decides. In the third, limits of 0 count as reached before anything has been shown.
    const std::vector<Case> cases = {
        {"install day", 0, 3, 5, true},
        {"first met a day later", 1, 3, 5, false},
        {"limits left at 0", 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        AdLayerFixture f;
        f.host->daysAfterInstall = c.day;
        f.host->config["interstitial_newuser_switch"] = true;
        f.host->config["interstitial_newuser_show"] = c.show;
        f.host->config["interstitial_newuser_fail"] = c.fail;
        f.Init();
        EXPECT_EQ(QxAdTypeNewUserStrategy::IsNewUserStrategyValid(AdType::Interstitial), c.valid) << c.name;
    }
}

TEST(QxAdTypeNewUserStrategy, AfterItsLastDisplayTheWrappedWaterfallTakesOverWithAStrategyChangedLoad) {
    AdLayerFixture f;
    f.host->config["interstitial_newuser_switch"] = true;
    f.host->config["interstitial_newuser_id"] = std::string("new");
    f.host->config["interstitial_newuser_show"] = 3;
    f.host->config["interstitial_newuser_fail"] = 5;
    f.host->config["dynamic_ad_interstitial_id"] = std::vector<std::string>{"int1"};
    f.Init();
    // The controller outlives the switch, whereas its main strategy is replaced, so the test asks
    // for MainStrategy again after the shows.
    auto* controller = QxAdManager::AdUnitIdContext()->WaterFall().Controller(AdType::Interstitial);
    ASSERT_EQ(controller->MainStrategy()->StrategyName(), "NewUser");
    f.Pump();
    // Three rounds match the display limit of 3. Pumping delivers the callbacks of the show, and
    // the extra second lets delayed work and the next load finish before the following show.
    for (int i = 0; i < 3; ++i) {
        QxAdManager::ShowInterstitial("pass");
        f.Pump();
        f.Advance(1.0);
    }
    EXPECT_EQ(controller->MainStrategy()->StrategyName(), "Layer");
    // The value -1 records that the strategy is over.
    EXPECT_EQ(std::get<int>(f.host->prefs["NewUserStrategyValidKey_Interstitial"]), -1);
    // The last StrategyChanged request decides: a later one for another unit would turn the flag
    // back to false.
    bool changed = false;
    for (const auto& s : f.es->Named("ad_request"))
        if (std::get<std::string>(*s.params.Find("request_source")) == "StrategyChanged")
            changed = std::get<std::string>(*s.params.Find("ad_unit_id")) == "int1";
    EXPECT_TRUE(changed);
}

}  // namespace
