// The start configuration and the repository's keys and defaults, and the dispatcher's lists:
// what a test build reads differently, the defaults the layer relies on, a banner load heard as a
// load and then a display, and listeners kept once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/sdk/tests/ad_test_host.h"

namespace {

using namespace adtest;

// Both spellings of each key are filled with different values, so the value read back shows which
// key was used. A debug build reads "b_t" for the banner, but still "w", "n" and "a" for the
// alternate, new-user and Amazon ids.
TEST(QxAdRepository, ATestBuildReadsTheTestVariantsOfTheUnitIdsOnly) {
    struct Case {
        bool debug;
        std::string banner, interstitial, dynamic, alternate, newUser, amazon;
    };
    for (const Case& c :
         {Case{false, "b", "i", "d", "w", "n", "a"}, Case{true, "b_t", "i_t", "d_t", "w", "n", "a"}}) {
        // A new fixture for each case, so that the second Init does not meet the state of the
        // first.
        AdLayerFixture f;
        for (const std::string suffix : {"", "_t"}) {
            f.host->config["ad_banner_id" + suffix] = "b" + suffix;
            f.host->config["dynamic_ad_interstitial_id" + suffix] = std::vector<std::string>{"i" + suffix};
            f.host->config["request_ad_reward_id" + suffix] = "d" + suffix;
            f.host->config["ad_reward_id_w" + suffix] = "w" + suffix;
            f.host->config["reward_newuser_id" + suffix] = "n" + suffix;
            f.host->config["amazon_app_id" + suffix] = "a" + suffix;
        }
        auto b = f.Builder();
        b.SetIsDebugProduct(c.debug);
        f.Init(b);
        auto* r = QxAdManager::AdRepository();
        EXPECT_EQ(r->GetBannerID(), c.banner);
        EXPECT_EQ(r->GetInterstitialWaterFallIds(), std::vector<std::string>{c.interstitial});
        EXPECT_EQ(r->GetDynamicAdTypeID(AdType::Reward), c.dynamic);
        EXPECT_EQ(r->GetAlternateUnitId(AdType::Reward), c.alternate);
        EXPECT_EQ(r->GetNewUserAdUnitId(AdType::Reward), c.newUser);
        EXPECT_EQ(r->GetAamzonAppId(), c.amazon);
    }
}

TEST(QxAdRepository, DefaultsAndTheBannerRefreshIntervalByNetwork) {
    AdLayerFixture f;
    f.host->config["banner_newuser_switch"] = true;
    f.Init();
    auto* r = QxAdManager::AdRepository();
    EXPECT_EQ(r->GetExcludeErrorType(), (std::vector<int>{-1000, -1001, -1009}));
    EXPECT_TRUE(r->GetRewardWaterFallIds().empty());
    // Stays false although banner_newuser_switch was set to true above: banners do not take the
    // new-user strategy from that key.
    EXPECT_FALSE(r->GetNewUserStrategySwitch(AdType::Banner));
    EXPECT_EQ(r->GetAdTypeRequestStartTime(AdType::Interstitial), 0);
    // Google and AdMob names get 29 s whatever their case; other names, the empty one included,
    // get 14 s.
    const std::vector<std::pair<std::string, int>> intervals = {
        {"Google Bidding", 29}, {"ADMOB", 29}, {"AppLovin", 14}, {"", 14}};
    for (const auto& [network, seconds] : intervals)
        EXPECT_EQ(r->GetBannerManualRefreshSecond(network), seconds) << network;
    // Set after Init and still seen by the next call, so the interval is read from the
    // configuration on demand and not kept from the start.
    f.host->config["banner_refresh_interval_notadmob"] = 20;
    EXPECT_EQ(r->GetBannerManualRefreshSecond("unity"), 20);
}

// Build hands out the builder's own object, not a snapshot: `first` shows the values set after it
// was built, and a second Build compares equal to it.
TEST(QxAdSdkInitConfig, BuildGivesTheSameConfigurationThatLaterSettersStillChange) {
    App::QxAdSdkInitConfig::Builder b("key");
    auto first = b.Build();
    EXPECT_TRUE(first->InitSuccessStartRequest);
    EXPECT_FALSE(first->IsGranted);
    b.SetIsGranted(true).SetInitStartRequestConfig(false);
    EXPECT_EQ(b.Build(), first);
    EXPECT_TRUE(first->IsGranted);
    EXPECT_FALSE(first->InitSuccessStartRequest);
}

// Notes loads and displays in one list, so that their order can be checked as well as their
// number.
class OrderListener final : public Interceptor::QxAdDefaultListener {
public:
    void OnAdLoaded(const Ad::QxAdInfo& i) override { heard.push_back("loaded " + i.AdUnitId); }
    void OnAdDisplayed(const Ad::QxAdInfo& i) override { heard.push_back("displayed " + i.AdUnitId); }
    std::vector<std::string> heard;
};

// ShowBanner is not called here, so the display heard comes from the load alone.
TEST(QxAdListenerDispatcher, ABannerLoadIsHeardAsALoadThenADisplayAndEachListenerOnce) {
    AdLayerFixture f;
    f.host->config["ad_banner_id"] = std::string("ban");
    f.Init();
    auto listener = std::make_shared<OrderListener>();
    QxAdManager::AddQxAdListener(listener);
    QxAdManager::AddQxAdListener(listener);
    // Taken after the double add; removing a null listener must leave it as it is.
    const auto count = QxAdManager::Dispatcher()->QxAdListenerCount();
    QxAdManager::Dispatcher()->RemoveQxAdListener(nullptr);
    EXPECT_EQ(QxAdManager::Dispatcher()->QxAdListenerCount(), count);
    f.Pump();
    // The exact list also proves the listener was kept once: held twice, it would have heard four
    // entries.
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"loaded ban", "displayed ban"}));
}

}  // namespace
