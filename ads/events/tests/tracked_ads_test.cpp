/*
 * Pins down how tracked ads are timed, matched and kept. The WrapAd tests work on single objects
 * with hand-picked times, the config test checks that a built record is independent of its
 * builder, and the register tests go through AdHelperAdManager, where display, click and reward
 * calls find an entry by its ad information or create one. The register is shared static state, so
 * its fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/events/ad_helper.h"
#include "ads/events/ad_helper_ad_manager.h"
#include "ads/events/event_factory.h"
#include "ads/events/wrap_ad.h"

namespace com::plovra::helper {
namespace {

// Two calls with the same arguments give equal information, which the register tests use to make
// look-alike entries; a different unit or revenue makes them unequal.
MaxAdInfo Info(const std::string& unit = "unit-1", double revenue = 0.01) {
    MaxAdInfo info;
    info.adUnitIdentifier = unit;
    info.adFormat = "INTER";
    info.networkName = "AppLovin";
    info.networkPlacement = "np";
    info.placement = "level_end";
    info.revenue = revenue;
    info.waterfallInfo = MaxWaterfallInfo{};
    return info;
}

TEST(WrapAdTest, AReturnCountsOnlyWithinItsClicksWindow) {
    constexpr std::int64_t t = 1'000'000;
    struct Case {
        std::int64_t jumpOut;
        bool valid;
    };
    // With the click at t, a jump-out counts from 499 ms before it to 2999 ms after it; the
    // offsets -500 and +3000 are the first ones refused on each side.
    const std::vector<Case> cases = {
        {t + 2999, true}, {t + 3000, false}, {t - 499, true}, {t - 500, false}, {t, true},
    };
    for (const auto& c : cases) {
        // A fresh ad for each case, so no earlier click or return can affect the result. The
        // return comes a fixed 20 s after the jump-out, leaving the jump-out's distance from the
        // click as the only thing that varies.
        WrapAd ad(Info(), AdFormat::interstitial, t - 10000);
        ad.SetClicked(t);
        EXPECT_EQ(ad.IsReturnTimeValid(c.jumpOut, c.jumpOut + 20000), c.valid) << c.jumpOut - t;
    }
    WrapAd ad(Info(), AdFormat::interstitial, t - 10000);
    ad.SetClicked(t);
    EXPECT_FALSE(ad.IsReturnTimeValid(t + 1000, t + 1000)) << "the jump-out must come before the return";
}

TEST(WrapAdTest, OneClickIsMeasuredForOneReturnOnly) {
    constexpr std::int64_t t = 1'000'000;
    WrapAd ad(Info(), AdFormat::interstitial, t - 10000);
    ad.SetClicked(t);
    ASSERT_TRUE(ad.IsReturnTimeValid(t + 1000, t + 21000));
    ad.SetAdReturnTime(t + 1000, t + 21000);
    // Measured from the click and not from the jump-out: (t + 21000) - t = 21000, where the
    // jump-out would have given 20000.
    EXPECT_EQ(ad.GetAdReturnDuration(), 21000);
    EXPECT_FALSE(ad.IsReturnTimeValid(t + 1500, t + 30000)) << "the measured click is gone";
    // With the click used up, a second return has nothing to measure from and the duration becomes
    // -1 instead of keeping the old 21000.
    ad.SetAdReturnTime(t + 1500, t + 30000);
    EXPECT_EQ(ad.GetAdReturnDuration(), -1);
}

TEST(WrapAdTest, RequestIdsAre32LowerHexDigitsAndFresh) {
    const auto a = WrapAd::GenerateRequestId();
    EXPECT_EQ(a.size(), 32u);
    // find_first_not_of gives npos only when no character lies outside the set, so a capital
    // letter or a dash would fail here.
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(a, WrapAd::GenerateRequestId());
}

TEST(AdHelperConfigTest, ARepeatedSlotKeyKeepsItsFirstSlotAndABuiltRecordStaysAsBuilt) {
    AdHelperConfigParam::AdHelperConfigParamBuild builder;
    builder.AddAmazonSlotId("inter-unit", "slot-int").AddAmazonSlotId("inter-unit", "slot-other");
    builder.AddAmazonSlotId("", "slot-a").AddAmazonSlotId("", "slot-b");  // units the config leaves empty
    const auto built = builder.Build();
    // Changes the builder after Build(); the record made before must keep the default name checked
    // below.
    builder.SetDatabaseName("later");
    EXPECT_EQ(built.GetAmazonSlotId("inter-unit"), "slot-int");
    EXPECT_EQ(built.GetAmazonSlotId(""), "slot-a");
    EXPECT_EQ(built.GetAmazonSlotId("unknown"), "");
    EXPECT_EQ(built.DatabaseName, "adeventinfos");
    // A builder started from a finished record takes over its slots, so one field can be changed
    // without listing them again.
    const auto copy = AdHelperConfigParam::AdHelperConfigParamBuild(built).SetAppInstanceId("app-1").Build();
    EXPECT_EQ(copy.GetAmazonSlotId("inter-unit"), "slot-int");
    EXPECT_EQ(copy.AppInstanceId, "app-1");
}

class AdRegisterTest : public ::testing::Test {
protected:
    void SetUp() override {
        AdHelper::ResetForTests();
        AdHelperAdManager::ResetForTests();
        // Init comes after both resets, so it sets up an empty register.
        AdHelperAdManager::Init();
    }
    void TearDown() override { AdHelperAdManager::ResetForTests(); }
};

// Both entries carry equal information and differ only in load time, 100 and 200. The display
// picks the newer one, and the close has to remove that same one, or the entry left behind would
// be the ad already shown.
TEST_F(AdRegisterTest, ADisplayAndTheCloseAfterItTouchTheSameOfTwoLookAlikeEntries) {
    auto older = std::make_shared<WrapAd>(Info(), AdFormat::interstitial, 100);
    auto newer = std::make_shared<WrapAd>(Info(), AdFormat::interstitial, 200);
    AdHelperAdManager::AddAd(older, AdFormat::interstitial);
    AdHelperAdManager::AddAd(newer, AdFormat::interstitial);
    const auto info = Info();
    auto shown = AdHelperAdManager::SetAdDisplayed(info, AdFormat::interstitial, 300);
    EXPECT_EQ(shown, newer);
    AdHelperAdManager::RemoveAd(&info, AdFormat::interstitial);
    EXPECT_EQ(AdHelperAdManager::FindAd(&info, AdFormat::interstitial), older);
    EXPECT_EQ(AdHelperAdManager::CountForTests(AdFormat::interstitial), 1u);
}

TEST_F(AdRegisterTest, EachFormatKeepsItsNewestEntries) {
    std::vector<AdHelperAdManager::Ad> ads;
    // 130 is more than the register keeps for one format. Load times rise with i, so unit-0 is the
    // oldest and has to go, while unit-129 stays.
    for (int i = 0; i < 130; ++i) {
        ads.push_back(std::make_shared<WrapAd>(Info("unit-" + std::to_string(i)), AdFormat::banner, 100 + i));
        AdHelperAdManager::AddAd(ads.back(), AdFormat::banner);
    }
    EXPECT_EQ(AdHelperAdManager::CountForTests(AdFormat::banner), AdHelperAdManager::kNewestKept);
    const auto oldest = Info("unit-0");
    const auto newest = Info("unit-129");
    EXPECT_EQ(AdHelperAdManager::FindAd(&oldest, AdFormat::banner), nullptr);
    EXPECT_EQ(AdHelperAdManager::FindAd(&newest, AdFormat::banner), ads.back());
}

TEST_F(AdRegisterTest, AnIdentityParserMatchesEntriesWhoseInformationChanged) {
    // With a parser set, entries are matched by the id it returns, so the revenue going from 0.01
    // to 0.5 below does not hide the entry.
    AdHelper::SetParseMaxAdInfoIdDelegate([](const MaxAdInfo& info) { return info.creativeIdentifier; });
    auto first = Info();
    first.creativeIdentifier = "creative-7";
    AdHelperAdManager::AddAd(std::make_shared<WrapAd>(first, AdFormat::rewardedvideo, 100),
                             AdFormat::rewardedvideo);
    auto later = first;
    later.revenue = 0.5;  // not equal by information any more
    EXPECT_NE(AdHelperAdManager::FindAd(&later, AdFormat::rewardedvideo), nullptr);
    AdHelper::ResetForTests();
}

TEST_F(AdRegisterTest, DurationsOfClicksRewardsAndImpressions) {
    const auto info = Info();
    // A click with nothing before it makes its own entry and has nothing to measure from.
    auto clicked = AdHelperAdManager::SetAdClicked(info, AdFormat::rewardedvideo, 5000);
    EXPECT_EQ(clicked->BuildFrom(), "click");
    EXPECT_EQ(clicked->GetLoadedTime(), 5000);
    EXPECT_EQ(EventFactory::GetAdDuration(EventName::ad_click, *clicked), -1);
    EXPECT_EQ(EventFactory::GetAdDuration(EventName::ad_impression, *clicked), -1) << "already clicked";

    auto other = Info("unit-2");
    auto shown = AdHelperAdManager::SetAdDisplayed(other, AdFormat::rewardedvideo, 10000);
    // The display found no entry and made one at 10000, so nothing lies between load and
    // impression and the duration is 0, not -1.
    EXPECT_EQ(EventFactory::GetAdDuration(EventName::ad_impression, *shown), 0);
    AdHelperAdManager::SetAdRewarded(other, AdFormat::rewardedvideo, 40000);
    // Counted from the impression: 40000 - 10000 = 30000. The next case has a reward with no
    // impression before it and gives -1.
    EXPECT_EQ(EventFactory::GetAdDuration(EventName::ad_reward, *shown), 30000);
    auto rewardedOnly = AdHelperAdManager::SetAdRewarded(Info("unit-3"), AdFormat::rewardedvideo, 40000);
    EXPECT_EQ(EventFactory::GetAdDuration(EventName::ad_reward, *rewardedOnly), -1);
}

// The refusal is for the very same object added again; two separate objects with equal information
// are accepted in the look-alike test above, which runs without test mode.
TEST_F(AdRegisterTest, TestModeRefusesTheSameEntryTwice) {
    AdHelper::SetTestModeEnabled(true);
    // Where the switch has no effect, the second AddAd has no reason to throw, so the test is
    // skipped instead of failing.
    if (!AdHelper::IsTestModeEnabled()) GTEST_SKIP() << "test mode exists only in debug builds";
    auto ad = std::make_shared<WrapAd>(Info(), AdFormat::interstitial, 100);
    AdHelperAdManager::AddAd(ad, AdFormat::interstitial);
    EXPECT_THROW(AdHelperAdManager::AddAd(ad, AdFormat::interstitial), std::logic_error);
    AdHelper::ResetForTests();
}

}  // namespace
}  // namespace com::plovra::helper
