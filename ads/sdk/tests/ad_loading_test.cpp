// Loading: the load interceptors (the first block wins and drops the load), the retry back-off
// and its reset, the pool check, the black lists, the manual banner refresh and the reloads after
// each kind of load failure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/sdk/qx_ad_black_list_interceptor.h"
#include "ads/sdk/retry_policy.h"
#include "ads/sdk/tests/ad_test_host.h"

namespace {

using namespace adtest;
using AdLoad::QxAdBlackDeviceData;
using AdLoad::QxAdBlackListInterceptor;
using AdLoad::QxAdBlackOsVersionData;
using Corvane::Ads::Mediation::ScriptedLoad;

// A strategy with one fixed unit, where `ready` is the only thing a test varies. Its class name
// becomes part of the policy's tags.
class StubStrategy final : public AdUnitId::QxAdTypeFindStrategy {
public:
    std::string StrategyName() override { return "Stub"; }
    std::string ClassName() const override { return "StubStrategy"; }
    std::string GetUnitId() override { return "unit"; }
    bool GetReadyUnitID(std::string& id) override {
        id = "unit";
        return ready;
    }
    bool IsReady() override { return ready; }
    void OnAdLoaded(const Ad::QxAdInfo&) override {}
    void OnAdLoadFailed(const Ad::QxAdError&) override {}
    bool IsMatchAdUnitId(const std::string& id) override { return id == "unit"; }
    bool IsFinalRequest(const std::string&) override { return true; }
    bool ready = false;
};

// Drives a RetryPolicy on its own, without starting the ad layer. The provider has to be set by
// hand, because without one Retry returns before it schedules anything and the pool check does not
// set itself again. Each load asked for is kept in `loads` as the unit id and the source, such as
// "unit request_fail".
struct PolicyFixture : AdLayerFixture {
    PolicyFixture() {
        QxAdManager::SetBasicAdProvider(host);
        // The policy asks the strategy for its class name while it is being built and keeps a
        // plain pointer to it, so `strategy` is declared before `policy` and outlives it.
        policy = AdLoad::RetryPolicy::Builder(AdLoad::RetryPolicyContext(AdType::Reward, &strategy))
                     .SetMaxNumberOfRetries(6)
                     .SetRetryAction([this](const std::string& id, AdType, const std::string& source) {
                         loads.push_back(id + " " + source);
                     })
                     .SetRetryConditions({std::make_shared<AdLoad::RetryAdTypeCondition>()})
                     .Build();
    }
    // Delays of the retries in the order they were scheduled. The host's list keeps cancelled
    // entries too, so each Retry call shows up here; the pool check is left out because it uses
    // the loop tag.
    std::vector<float> RetryDelays() const {
        std::vector<float> out;
        for (const auto& d : host->dispatched)
            if (d.second == policy->retryTag) out.push_back(d.first);
        return out;
    }
    StubStrategy strategy;
    std::unique_ptr<AdLoad::RetryPolicy> policy;
    std::vector<std::string> loads;
};

TEST(RetryPolicy, FailuresBackOffFromTwoToSixtyFourSecondsAndASuccessStartsAgain) {
    PolicyFixture f;
    // Attempts 1 to 6 give 2 to 64 s; the seventh is held at the limit of 6 and gives 64 s again.
    for (int i = 0; i < 7; ++i) f.policy->Retry();
    EXPECT_EQ(f.RetryDelays(), (std::vector<float>{2, 4, 8, 16, 32, 64, 64}));
    // Puts the attempt count back to 0, so the next call counts as the first and waits 2 s.
    f.policy->Reset();
    f.policy->Retry();
    EXPECT_EQ(f.RetryDelays().back(), 2.0f);
    // Only the last scheduled retry runs.
    f.Advance(2.1);
    // Eight retries were scheduled, but each call cancelled the one before it, which leaves a
    // single load.
    EXPECT_EQ(f.loads, std::vector<std::string>{"unit request_fail"});
    EXPECT_EQ(f.policy->retryTag, "retry_RewardStubStrategy");
}

TEST(RetryPolicy, ThePoolCheckLoadsOnlyAFormatWithoutAnAdWhoseLastRequestIsAMinuteOld) {
    struct Case {
        bool ready;
        bool stamped;
        double seconds;
        bool loads;
    };
    // The first row is the one that loads: no ad ready, a request stamped, and 64,000 ms gone,
    // just over the limit of 63,999. The others each change one thing: 63,900 ms is too early, a
    // ready ad needs no load, and a stamp of 0 means that no request was made.
    const std::vector<Case> cases = {
        {false, true, 64.0, true},
        {false, true, 63.9, false},
        {true, true, 64.0, false},
        {false, false, 64.0, false},
    };
    for (const auto& c : cases) {
        PolicyFixture f;
        f.strategy.ready = c.ready;
        f.engine.RunFrames(1);
        if (c.stamped) f.policy->SetLoadStartTime();
        f.engine.AdvanceRealtime(c.seconds);
        // Runs the first check at once, not after 30 s, so its result can be read on the next
        // line.
        f.policy->StartLookCheckAction();
        EXPECT_EQ(f.loads, c.loads ? std::vector<std::string>{"unit empty_pool"} : std::vector<std::string>{})
            << c.ready << c.stamped << c.seconds;
        // The loop goes on whether or not this round loaded.
        EXPECT_TRUE(f.policy->isInLooping);
        // The check runs again every 30 s of game time.
        f.strategy.ready = false;
        f.policy->SetLoadStartTime();
        f.engine.AdvanceRealtime(100.0);
        f.Advance(30.1);
        // By now the format is empty and its stamp is 100 s old in each case, so the second round
        // always loads: 2 loads where the first round loaded too, otherwise 1.
        EXPECT_EQ(f.loads.size(), c.loads ? 2u : 1u);
    }
}

// The three flags of an entry stand for banner, interstitial and reward, in the order of
// `blocked`.
TEST(QxAdBlackListInterceptor, MatchesDevicesAndOsVersions) {
    auto device = [](std::optional<std::string> brand, std::optional<std::string> model, bool b, bool i,
                     bool r) {
        return QxAdBlackDeviceData{std::move(brand), std::move(model), b, i, r};
    };
    auto os = [](std::optional<std::string> v, bool b, bool i, bool r) {
        return QxAdBlackOsVersionData{std::move(v), b, i, r};
    };
    struct Case {
        std::string name;
        std::string brand, model, osVersion;
        std::vector<QxAdBlackDeviceData> devices;
        std::vector<QxAdBlackOsVersionData> oses;
        std::vector<bool> blocked;  // banner, interstitial, reward
    };
    // Blanks and case are ignored, so "Sam Sung" equals " SAMSUNG ". A model matches as a prefix,
    // which makes an empty one fit all models of the brand, while an absent one fits none. The
    // search ends at the first matching entry: in "first entry wins" the second would block
    // everything, yet only rewarded ads are blocked. Device and OS results are joined, so either
    // list can block a format. A device with an empty brand is not matched, not even by an entry
    // whose brand is empty.
    const std::vector<Case> cases = {
        {"brand by blanks and case, empty model",
         "Sam Sung",
         "samsung SM-A10",
         "a-30",
         {device(" SAMSUNG ", "", false, true, false)},
         {},
         {false, true, false}},
        {"model prefix",
         "xiaomi",
         "xiaomi redmi note 8",
         "a-29",
         {device("Xiaomi", "Xiaomi Redmi Note", true, false, false)},
         {},
         {true, false, false}},
        {"other model",
         "xiaomi",
         "xiaomi mi 9",
         "a-29",
         {device("Xiaomi", "Xiaomi Redmi", true, true, true)},
         {},
         {false, false, false}},
        {"absent model never matches",
         "xiaomi",
         "xiaomi mi 9",
         "a-29",
         {device("Xiaomi", std::nullopt, true, true, true)},
         {},
         {false, false, false}},
        {"first entry wins",
         "xiaomi",
         "xiaomi mi 9",
         "a-29",
         {device("xiaomi", "", false, false, true), device("xiaomi", "", true, true, true)},
         {},
         {false, false, true}},
        {"os -1 ignores the list", "b", "b m", "-1", {}, {os("-1", true, true, true)}, {false, false, false}},
        {"device banners, os rewarded",
         "b",
         "b m",
         "a-28",
         {device("b", "", true, false, false)},
         {os("a-28", false, false, true)},
         {true, false, true}},
        {"empty device brand",
         "",
         "m",
         "a-28",
         {device("", "", true, true, true)},
         {},
         {false, false, false}},
    };
    for (const auto& c : cases) {
        QxAdBlackListInterceptor i(c.brand, c.model, c.osVersion, c.devices, c.oses);
        // Two formats go through the load hook and one through the show hook, to show that both
        // hooks use the same lists.
        const std::vector<bool> got = {i.OnAdLoadInterceptor(AdType::Banner),
                                       i.OnAdLoadInterceptor(AdType::Interstitial),
                                       i.OnAdShowInterceptor(AdType::Reward, "any")};
        EXPECT_EQ(got, c.blocked) << c.name;
        // The reason is the same fixed text even for the cases that block nothing.
        EXPECT_EQ(i.InterceptorReason(), "Device or Os Version Intercept");
    }
}

// Gives a fixed answer and counts how often it was asked, which shows how far a load got along the
// chain.
class CountingLoadInterceptor final : public AdLoad::IAdLoadInterceptor {
public:
    explicit CountingLoadInterceptor(bool block) : block_(block) {}
    bool OnAdLoadInterceptor(AdType) override {
        ++asked;
        return block_;
    }
    int asked = 0;

private:
    bool block_;
};

TEST(QxAdLoadService, LoadsStopAtTheFirstBlockingInterceptorAndABlockedLoadLeavesNoTrace) {
    AdLayerFixture f;
    f.host->config["ad_banner_id"] = std::string("ban");
    f.host->config["dynamic_ad_interstitial_id"] = std::vector<std::string>{"int1"};
    auto first = std::make_shared<CountingLoadInterceptor>(true);
    auto second = std::make_shared<CountingLoadInterceptor>(true);
    auto b = f.Builder();
    // `second` would block as well, so only its count can tell whether the chain went on after the
    // first block.
    b.SetAdLoadInterceptors({first, second, first});
    f.Init(b);
    f.Pump();
    EXPECT_EQ(f.sdk->CountCalls("Load"), 0);
    EXPECT_EQ(f.sdk->CountCalls("CreateBanner"), 0);
    // The block comes before the request is reported, so a dropped load is missing from the
    // reports too.
    EXPECT_TRUE(f.es->Named("ad_request").empty());
    // At least one question each for the banner and the interstitial load.
    EXPECT_GE(first->asked, 2);
    EXPECT_EQ(second->asked, 0);
    // 70 s is longer than the longest back-off of 64 s.
    f.Advance(70.0);  // no retry is scheduled for a blocked load
    EXPECT_EQ(f.sdk->CountCalls("Load"), 0);
}

// Starts the layer with the client-side banner refresh switched on and lets the first load arrive,
// so a test can begin with ShowBanner.
struct RefreshFixture : AdLayerFixture {
    RefreshFixture() {
        host->config["ad_banner_id"] = std::string("ban");
        host->config["banner_client_refresh_switch"] = true;
        Init();
        Pump();
    }
    // Counts requests by their source, so the first load and the retries are not taken for
    // refreshes.
    int Refreshes() const {
        int n = 0;
        for (const auto& s : es->Named("ad_request"))
            if (std::get<std::string>(*s.params.Find("request_source")) == "banner_refresh") ++n;
        return n;
    }
};

TEST(QxBannerManualRefreshAd, ReloadsAfterItsIntervalOnScreenNotCountingHiddenTime) {
    {
        RefreshFixture f;
        QxAdManager::ShowBanner("home");
        // The interval is 14 s here: nothing at 13.5 s, one reload by 14.5 s.
        f.Advance(13.5);
        EXPECT_EQ(f.Refreshes(), 0);
        f.Advance(1.0);
        EXPECT_EQ(f.Refreshes(), 1);
    }
    {
        RefreshFixture f;
        QxAdManager::ShowBanner("home");
        f.Advance(10.2);
        QxAdManager::HideBanner();
        // Time off screen is not added. The 10.2 s before hiding and the 3.5 s after make 13.7 s,
        // still too short; one more second makes 14.7 s and brings the reload.
        f.Advance(20.0);
        EXPECT_EQ(f.Refreshes(), 0);
        QxAdManager::ShowBanner("home");
        f.Advance(3.5);
        EXPECT_EQ(f.Refreshes(), 0);
        f.Advance(1.0);
        EXPECT_EQ(f.Refreshes(), 1);
    }
    {
        RefreshFixture f;
        QxAdManager::ShowBanner("home");
        // A second show must not start a second routine, nor stop the SDK's own refresh again.
        QxAdManager::ShowBanner("home");
        EXPECT_EQ(f.host->RunningRoutines(), 1u);
        EXPECT_EQ(f.sdk->CountCalls("StopBannerAutoRefresh ban"), 1);
    }
}

TEST(QxAdTypeStrategyController, EachFailureReloadsAsItsCodeSays) {
    struct Case {
        int code;
        int startTier;
        std::string next;  // the unit loaded again with "request_fail"
        double notBefore, by;
    };
    // A counted failure (204) moves one tier down at once, or at tier 1 waits the first back-off
    // of 2 s. The excluded codes stay on the same unit: -1000 waits those 2 s, and -1009 asks for
    // a minimum of 3 s, which is longer and so wins.
    const std::vector<Case> cases = {
        {204, 3, "int2", 0.0, 0.1},    // counted: one tier down, at once
        {204, 1, "int1", 1.9, 2.1},    // final: the back-off
        {-1009, 3, "int3", 2.9, 3.1},  // excluded: not counted, never under 3 s without a network
        {-1009, 1, "int1", 2.9, 3.1},
        {-1000, 3, "int3", 1.9, 2.1},  // excluded: through the back-off, not at once in a loop
    };
    for (const auto& c : cases) {
        AdLayerFixture f;
        f.host->config["dynamic_ad_interstitial_id"] = std::vector<std::string>{"int1", "int2", "int3"};
        // Tiers count from 1, so a start tier of 3 means "int3".
        f.host->config["interstitial_initial_adunit"] = c.startTier;
        const std::string first = "int" + std::to_string(c.startTier);
        // Only the first unit is scripted to fail, with the code of the case.
        f.sdk->ScriptLoads(first, {ScriptedLoad{.Fill = false, .ErrorCode = c.code}});
        f.Init();
        f.sdk->Deliver();
        f.engine.RunFrames(1);  // the SDK is up: the first load goes out
        f.sdk->Deliver();
        f.engine.RunFrames(1);  // its failure is handled
        // Unit ids of the requests sent because of a failure, in order; first loads and pool
        // checks carry other sources.
        auto reloads = [&] {
            std::vector<std::string> out;
            for (const auto& s : f.es->Named("ad_request"))
                if (std::get<std::string>(*s.params.Find("request_source")) == "request_fail")
                    out.push_back(std::get<std::string>(*s.params.Find("ad_unit_id")));
            return out;
        };
        // The time is tested from both sides: nothing may have gone out by `notBefore`, and
        // exactly one reload by `by`. For -1009 that means none at 2.9 s and one at 3.1 s. The row
        // that reloads at once has no early side to test.
        if (c.notBefore > 0) {
            f.Advance(c.notBefore);
            EXPECT_TRUE(reloads().empty()) << c.code << " " << c.startTier;
        }
        f.Advance(c.by - c.notBefore);
        EXPECT_EQ(reloads(), std::vector<std::string>{c.next}) << c.code << " " << c.startTier;
    }
}

// Only interstitials have units here. The rewarded format must stay quiet over a long wait: no SDK
// call, no request event and no fatal log, just not ready.
TEST(QxAdTypeStrategyController, AnEmptyTierListGivesNoUnitAndNoLoad) {
    AdLayerFixture f;
    f.host->config["dynamic_ad_interstitial_id"] = std::vector<std::string>{"int1"};
    f.Init();
    f.Pump();
    f.Advance(70.0);
    EXPECT_EQ(f.sdk->CountCalls("LoadRewardedAd"), 0);
    EXPECT_FALSE(QxAdManager::IsReady(AdType::Reward));
    EXPECT_TRUE(f.host->fatals.empty());
    for (const auto& s : f.es->Named("ad_request"))
        EXPECT_NE(std::get<std::string>(*s.params.Find("ad_type")), "reward");
}

}  // namespace
