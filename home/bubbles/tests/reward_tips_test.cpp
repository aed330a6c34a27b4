// The self-closing reward tip: items pop at their markers one after another, the tip lives a
// delay after every item and then 0.9 s per item, at most six items show, every request makes its
// own tip, and a reward text that cannot be read removes the tip at once.
#include "home/bubbles/reward_tips.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "home/bubbles/tests/reward_bubble_fixture.h"

namespace rewardbubble_testing {
namespace {

using ArtTile::ArtBubble::Bubble::ArtAssetRewardTips;
using ArtTile::ArtBubble::Bubble::RewardItemAsg;

// Serves as the time step and as the unit of the tolerances, so the expected times do not depend
// on how fast the machine runs.
constexpr double kFrame = 1.0 / 60;

class RewardTipsTest : public RewardBubbleTest {
protected:
    // Each call makes a new anchor in the middle of the 1080 x 1920 screen, so two requests do not
    // share one.
    void Request(const std::string& reward) {
        BubbleManager::Instance().ShowBubble(
            std::make_shared<ArtCore::ArtAssetRewardTipsParam>(reward, 0, Anchor({540, 960}), nullptr));
    }
    static std::vector<RewardItemAsg*> Items(const engine::Ref<engine::GameObject>& tip) {
        std::vector<RewardItemAsg*> out;
        if (!tip) return out;
        // An object marked for destruction can still be found in the tree, so it is left out;
        // otherwise an item on its way out would be counted as showing.
        for (auto* item : tip->GetComponentsInChildren<RewardItemAsg>(true))
            if (!item->GetGameObject()->DestroyPending()) out.push_back(item);
        return out;
    }
    // Seconds until the predicate holds, stepping frames of game time.
    template <class Pred>
    double Until(Pred pred, double limit = 10) {
        // The condition is tested before the first step, so the result is 0 if it already holds.
        // On a timeout the result is about the limit, which then fails the caller's EXPECT_NEAR.
        // Time moves in whole frames: half a second is 30 steps, and the tolerances allow for a
        // few frames more.
        double t = 0;
        while (!pred() && t < limit) {
            engine.Tick(kFrame);
            t += kFrame;
        }
        return t;
    }
};

TEST_F(RewardTipsTest, ThreeItemsPopHalfASecondApartAtTheirMarkersAndTheTipGoes3Point2SecondsLater) {
    Request("100_50;201_2;401_3");
    engine.RunFrames(1, kFrame);  // the show waits one frame
    ASSERT_EQ(provider->made.size(), 1u);
    const engine::Ref<engine::GameObject> tip = provider->made[0];
    ASSERT_TRUE(tip);
    EXPECT_EQ(Items(tip).size(), 1u) << "the first item at once";
    // Until counts from its own call, so this is the gap after the first item and the next one is
    // the gap after the second, not the time since the show.
    const double second = Until([&] { return Items(tip).size() == 2; });
    EXPECT_NEAR(second, 0.5, 2 * kFrame);
    const double third = Until([&] { return Items(tip).size() == 3; });
    EXPECT_NEAR(third, 0.5, 2 * kFrame);

    auto* tips = tip->GetComponent<ArtAssetRewardTips>();
    // The set of markers is chosen by the number of items: three items use RewardItemList3 with
    // ListItem3_1 to ListItem3_3.
    auto* list = tips->rewardPosList->FindChild("RewardItemList3");
    ASSERT_NE(list, nullptr);
    const auto items = Items(tip);
    for (int i = 0; i < 3; ++i) {
        auto* marker = list->FindChild("ListItem3_" + std::to_string(i + 1));
        ASSERT_NE(marker, nullptr);
        const auto want = WorldSpace::LocalPosition(marker->GetTransform());
        const auto got = WorldSpace::LocalPosition(items[static_cast<std::size_t>(i)]->GetTransform());
        EXPECT_NEAR(got.x, want.x, 0.01);
        EXPECT_NEAR(got.y, want.y, 0.01);
        // The counts in the request are 50, 2 and 3, so i + 1 gives the second and third. This
        // also proves that the items appear in text order.
        EXPECT_EQ(items[static_cast<std::size_t>(i)]->artCurrencyView->Info()->Count, i == 0 ? 50 : i + 1);
    }
    // The tip outlives the framework's half-second hide.
    EXPECT_TRUE(tip);
    const double gone = Until([&] { return !tip; });
    EXPECT_NEAR(gone, 0.5 + 3 * 0.9, 3 * kFrame) << "n x 1.4 s in all: 4.2 s from the show";
}

TEST_F(RewardTipsTest, EightItemsShowSixAndLogTheCount) {
    Request("100_1;100_2;100_3;100_4;100_5;100_6;100_7;100_8");
    engine.RunFrames(1, kFrame);
    const engine::Ref<engine::GameObject> tip = provider->made.at(0);
    // The sixth item comes about 5 x 0.5 = 2.5 s after the first, well inside the default limit of
    // 10 s.
    Until([&] { return Items(tip).size() == 6; });
    // Ends on whichever comes first, a seventh item or the end of the tip; the check below tells
    // which. The test for the tip comes first, so a tip that is gone is not searched.
    const double extra = Until([&] { return !tip || Items(tip).size() > 6; });
    EXPECT_FALSE(tip) << "no seventh item before the tip goes";
    // The stay is reckoned from the six items shown, not the eight requested: 0.5 + 5.4 = 5.9 s
    // after the sixth.
    EXPECT_NEAR(extra, 0.5 + 6 * 0.9, 3 * kFrame);
    EXPECT_EQ(Fatals("Assets Count More : 8", "P2"), 1);
}

TEST_F(RewardTipsTest, EveryRequestMakesItsOwnTipThatRemovesItself) {
    Request("100_5");
    engine.RunFrames(1, kFrame);
    Request("201_1;100_2");
    engine.RunFrames(1, kFrame);
    ASSERT_EQ(provider->made.size(), 2u);
    // One item lives 0.5 + 0.9 = 1.4 s and two live 2 x 1.4 = 2.8 s. With one frame between the
    // requests, the second tip has about 1.4 s left when the first goes.
    const engine::Ref<engine::GameObject> first = provider->made[0], second = provider->made[1];
    EXPECT_TRUE(first && second);
    Until([&] { return !first; });
    EXPECT_TRUE(second) << "the second lives longer";
    Until([&] { return !second; });
    EXPECT_FALSE(second);
}

TEST_F(RewardTipsTest, AnUnreadableRewardRemovesTheTipAtOnce) {
    Request("100_oops");
    engine.RunFrames(1, kFrame);
    // The view is made before its reward text is read, so a bad text still counts as one creation,
    // and the tip is gone a frame later.
    ASSERT_EQ(provider->made.size(), 1u);
    engine.RunFrames(1, kFrame);
    EXPECT_FALSE(provider->made[0]);
    EXPECT_EQ(Fatals("TryGetShowData fail 100_oops", "P2"), 1);
}

}  // namespace
}  // namespace rewardbubble_testing
