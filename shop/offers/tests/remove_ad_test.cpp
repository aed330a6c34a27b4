/*
 * Checks how purchases, the all_iap_remove_ad_switch value and the player's level decide whether
 * ads are removed, and how shown chances are kept in the preferences. Boot registers the activity,
 * launches and hooks a listener, after which the tests read the outcome through AdsRemoved, the
 * stored purchase flag, the told list and the activity's info. Game values must be in place before
 * Boot. The last test needs no launch and works on QxPreferences alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/platform/qx_preferences.h"
#include "shop/offers/remove_ad_chance.h"
#include "shop/offers/remove_ad_system.h"
#include "shop/offers/tests/offers_test_support.h"

namespace offerstest {
namespace {

namespace RemoveAd = Corvane::ServerData::Requests::ActivityRelated::Systems::RemoveAd;
using Corvane::Activity::Systems::RemoveAd::RemoveAdChance;
using Corvane::ServerData::Requests::ActivityRelated::ActivityUpdateCallback;
using Corvane::ServerData::Requests::ActivityRelated::System::Interface::IInfo;
using Enums = Corvane::ServerData::Requests::ActivityRelated::Enums::ActivityState;

class RemoveAdTest : public OffersTest {
protected:
    // The listener is added once Launch has returned. Boot does not clear told, so a test that
    // boots several times has to do that itself.
    std::shared_ptr<RemoveAd::RemoveAdSystem> Boot() {
        RemoveAd::RegisterRemoveAdActivity();
        Launch();
        auto system = Request::GetSystem<RemoveAd::RemoveAdSystem>(ActivityType::RemoveAd);
        if (system)
            system->AddUpdateCallback(ActivityUpdateCallback(
                [this](ActivityUpdateSource source) { told.push_back(static_cast<int>(source)); }));
        return system;
    }
    std::vector<int> told;
};

struct SwitchCase {
    const char* name;
    bool allIapSwitch;
    const char* bought;
    bool removed;
};

TEST_F(RemoveAdTest, WhatABoughtProductDoesToTheAds) {
    const SwitchCase cases[] = {
        {"switch off, the remove-ads product", false, "no_ads_1", true},
        {"switch off, a coin pack", false, "coin_pack_1", false},
        {"switch on, a coin pack", true, "coin_pack_1", true},
        {"switch on, the remove-ads product", true, "no_ads_1", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture. Without this reset, the ad removal stored by the first case
        // would still hold in the second, which expects ads to stay.
        storetest::Root().mutable_iap()->Clear();
        told.clear();
        SetGameValues(std::string("all_iap_remove_ad_switch,") + (c.allIapSwitch ? "T" : "F") + "\n");
        auto system = Boot();
        ASSERT_TRUE(system);
        EXPECT_EQ(system->RemoveAdProductId(), "no_ads_1");
        EXPECT_FALSE(RemoveAd::AdsRemoved());
        ASSERT_TRUE(Buy(c.bought));
        EXPECT_EQ(RemoveAd::AdsRemoved(), c.removed);
        EXPECT_EQ(storetest::Root().iap().remove_ad_iap_purchased(), c.removed);
        // A removal tells the listener exactly once, with source 1000; a purchase that leaves the
        // ads alone tells it nothing.
        EXPECT_EQ(told, c.removed ? std::vector<int>{1000} : std::vector<int>{});
        auto info = Request::GetInfo<IInfo>(ActivityType::RemoveAd);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->GetState(), c.removed ? Enums::NotEnable : Enums::Active);
    }
}

TEST_F(RemoveAdTest, AnEarlierPurchaseRemovesAdsAtTheNextStartOnlyWithTheSwitchOn) {
    // The coin pack is bought before the first Boot, so the second start can only learn of it from
    // what was stored.
    ASSERT_TRUE(Buy("coin_pack_1"));
    Boot();
    EXPECT_FALSE(RemoveAd::AdsRemoved()) << "switch off";
    SetGameValues("all_iap_remove_ad_switch,T\n");
    Boot();
    EXPECT_TRUE(RemoveAd::AdsRemoved());
    EXPECT_TRUE(told.empty()) << "the start tells no listener";
}

TEST_F(RemoveAdTest, TheOfferIsClosedBelowItsStartLevel) {
    SetLevel(3);
    Boot();
    auto info = Request::GetInfo<IInfo>(ActivityType::RemoveAd);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->GetState(), Enums::NotEnable);
    // The level rises after Boot, and the info already in hand must answer Active with no
    // relaunch.
    SetLevel(5);
    EXPECT_EQ(info->GetState(), Enums::Active);
}

struct ChanceCase {
    const char* name;
    std::vector<std::string> shown;
    int oldFirstInterstitial;
    int oldPassLevel;
    const char* showed;
};

TEST_F(RemoveAdTest, TheChanceRecordKeepsEachChanceOnceInShowOrder) {
    // Recorded chances each read back with a closing "|", while the two old integer keys give
    // names joined by "|" with none at the end. PassLevel after PassLevel2 must still be added, so
    // a plain substring search would not do. A chance holding "|" is dropped, as it would read
    // back as two.
    const ChanceCase cases[] = {
        {"two chances", {"PassLevel", "FirstInterstitialShow"}, 0, 0, "PassLevel|FirstInterstitialShow|"},
        {"a chance again",
         {"PassLevel", "PassLevel", "FirstInterstitialShow", "PassLevel"},
         0,
         0,
         "PassLevel|FirstInterstitialShow|"},
        {"a chance that holds another", {"PassLevel2", "PassLevel"}, 0, 0, "PassLevel2|PassLevel|"},
        {"empty and separator chances", {"", "a|b"}, 0, 0, ""},
        {"old records only", {}, 1, 1, "FirstInterstitialShow|PassLevel"},
        {"old pass-level record", {}, 0, 1, "PassLevel"},
        {"new records hide the old", {"PassLevel"}, 1, 0, "PassLevel|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // New records hide the old ones, so a chance left from an earlier case would spoil the
        // cases that test the old keys.
        QxFramework::QxPreferences::DeleteAll();
        QxFramework::QxPreferences::SetInt(RemoveAdChance::OldFirstInterstitialShowKey,
                                           c.oldFirstInterstitial);
        QxFramework::QxPreferences::SetInt(RemoveAdChance::OldPassLevelKey, c.oldPassLevel);
        for (const auto& chance : c.shown) RemoveAdChance::RecordShowByChance(chance);
        EXPECT_EQ(RemoveAdChance::GetShowedChance(), c.showed);
    }
}

}  // namespace
}  // namespace offerstest
