/*
 * Walks the novice offer through its timed windows on a clock that the tests move by hand. The
 * system catches up when it is asked, so a test first moves the clock, then asks, then looks at
 * the sources collected in told. In these tests 2000 comes with a window that opens, 2001 with a
 * step that has run out and 2002 with the purchase of the offered product.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/platform/date_time_utils.h"
#include "shop/offers/novice_ice_breaking_system.h"
#include "shop/offers/tests/offers_test_support.h"

namespace offerstest {
namespace {

namespace Novice = Corvane::ServerData::Requests::ActivityRelated::Systems::NoviceIceBreaking;
using Corvane::ServerData::Requests::ActivityRelated::ActivityUpdateCallback;
using QxFramework::DateTimeUtils;

constexpr std::int64_t kMinute = 60 * 1000;
constexpr std::int64_t kHour = 60 * kMinute;

class NoviceTest : public OffersTest {
protected:
    // Fills the activity row before Launch, which builds the systems from the table. The product
    // list must be set before the first question, since without it no window opens. The listener
    // comes last, so told holds nothing from the launch itself. A second call builds the system
    // anew over the same player state, which plays a restart.
    std::shared_ptr<Novice::NoviceIceBreakingSystem> Boot(const std::vector<std::string>& products) {
        Novice::RegisterNoviceIceBreakingActivity();
        Launch();
        auto system = Request::GetSystem<Novice::NoviceIceBreakingSystem>(ActivityType::NoviceIceBreaking);
        if (!system) return nullptr;
        system->SetProductIdList(products);
        system->AddUpdateCallback(ActivityUpdateCallback(
            [this](ActivityUpdateSource source) { told.push_back(static_cast<int>(source)); }));
        return system;
    }
    std::vector<int> told;
};

// Each step: the time moved on, what is on offer afterwards, the step index and the sources told.
struct NoviceStep {
    const char* name;
    std::int64_t advanceMs;
    const char* offered;
    int index;
    std::vector<int> told;
};

TEST_F(NoviceTest, TheOfferStepsThroughItsWindowsAndPauses) {
    SetGameValues("newbie_special_offer_duration,24|48\n");
    auto system = Boot({"novice_1", "novice_2"});
    ASSERT_TRUE(system);
    // The advances add up to asks at 0 h, 23 h, 24 h 5 min, 24 h 10 min and 72 h 20 min. The first
    // window ends at 24 h and its pause ten minutes later. The second opens on that very ask, so
    // its 48 hours end at 72 h 10 min and its pause at 72 h 20 min, exactly the last ask.
    const NoviceStep steps[] = {
        {"the first ask opens a 24-hour window", 0, "novice_1", 0, {2000}},
        {"inside the window", 23 * kHour, "novice_1", 0, {}},
        {"five minutes after its end: the pause", kHour + 5 * kMinute, "", 0, {}},
        {"24 h 10 min after the start the next step opens at once", 5 * kMinute, "novice_2", 1, {2001, 2000}},
        {"past both steps", 48 * kHour + 10 * kMinute, "", 2, {2001}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        // Each row lists only its own events, in order: leaving a step (2001) is told before the
        // next window opens (2000).
        told.clear();
        DateTimeUtils::AdvanceUtcNowForTests(step.advanceMs);
        EXPECT_EQ(system->GetShowProductId(), step.offered);
        EXPECT_EQ(system->GetShowIndex(), step.index);
        EXPECT_EQ(told, step.told);
    }
    EXPECT_EQ(system->GetActivityEndTime(), QxFramework::DateTime{}) << "no window past the steps";
}

TEST_F(NoviceTest, TheSecondWindowLastsItsOwnHoursAndSurvivesARestart) {
    SetGameValues("newbie_special_offer_duration,24|48\n");
    auto system = Boot({"novice_1", "novice_2"});
    // This ask opens the first window, so it has to come before the clock moves: the 24 hours
    // count from here.
    ASSERT_TRUE(system->HasGift());
    DateTimeUtils::AdvanceUtcNowForTests(24 * kHour + 10 * kMinute);
    ASSERT_TRUE(system->HasGift());
    const auto opened = QxFramework::DateTime::Now();
    // The cast drops fractions, so 48 needs a clock that stands still between the opening and Now;
    // one millisecond less would give 47.
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::hours>(system->GetActivityEndTime() - opened).count(),
              48);
    system = Boot({"novice_1", "novice_2"});
    EXPECT_EQ(system->GetShowIndex(), 1);
    EXPECT_EQ(system->GetShowProductId(), "novice_2");
}

TEST_F(NoviceTest, OnlyTheOfferedProductSellsAndBuyingItEndsTheOffer) {
    SetGameValues("newbie_special_offer_duration,24|48\n");
    auto system = Boot({"novice_1", "novice_2"});
    EXPECT_TRUE(system->CanBuyActivityProduct("novice_1"));
    EXPECT_FALSE(system->CanBuyActivityProduct("novice_2"));
    EXPECT_FALSE(system->IsThisActivityProduct("coin_pack_1"));
    // Drops what the questions above caused, so that the comparison below sees the purchase alone.
    told.clear();
    ASSERT_TRUE(Buy("coin_pack_1"));
    EXPECT_EQ(system->GetShowIndex(), 0) << "another product changes nothing here";
    ASSERT_TRUE(Buy("novice_1"));
    // A purchase gives index -1, while an offer that ran out of its two steps ends at index 2, so
    // the two endings can be told apart.
    EXPECT_EQ(system->GetShowIndex(), -1);
    EXPECT_EQ(told, std::vector<int>{2002});
    EXPECT_FALSE(system->HasGift());
    // 100 hours lie beyond both windows and their pauses, which shows that the offer has ended and
    // is not merely pausing.
    DateTimeUtils::AdvanceUtcNowForTests(100 * kHour);
    EXPECT_FALSE(system->HasGift());
}

struct BlockCase {
    const char* name;
    std::vector<std::string> products;
    const char* durations;
    bool boughtBefore;
    int level;
    bool gift;
    // Kept apart from gift because the two can differ: at level 2 the window opens and 2000 is
    // told, yet HasGift is false until the shop row's start level of 3 is reached.
    bool windowOpened;
};

TEST_F(NoviceTest, WhenNoWindowOpens) {
    const BlockCase cases[] = {
        {"no product list", {}, "24|48", false, 10, false, false},
        {"no durations", {"novice_1"}, "", false, 10, false, false},
        {"an earlier purchase", {"novice_1"}, "24", true, 10, false, false},
        {"below the shop row's start level", {"novice_1"}, "24", false, 2, false, true},
        {"all set", {"novice_1"}, "24", false, 3, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one player state. Without clearing it, the purchase of the third case
        // would also block the ones after it.
        storetest::Root().mutable_iap()->Clear();
        storetest::Root().mutable_activity()->Clear();
        SetLevel(c.level);
        SetGameValues(std::string("newbie_special_offer_duration,") + c.durations + "\n");
        if (c.boughtBefore) {
            // Bought before a window has opened, the coin pack blocks the offer. Bought while a
            // window is open, it changes nothing, as the test above shows.
            ASSERT_TRUE(Buy("coin_pack_1"));
        }
        auto system = Boot(c.products);
        ASSERT_TRUE(system);
        told.clear();
        EXPECT_EQ(system->HasGift(), c.gift);
        EXPECT_EQ(told, c.windowOpened ? std::vector<int>{2000} : std::vector<int>{});
    }
}

}  // namespace
}  // namespace offerstest
