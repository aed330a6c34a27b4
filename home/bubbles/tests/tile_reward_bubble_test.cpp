// The contents bubble made from its view asset: the grid with its plus signs, the body inside the
// screen with its arrow at the anchor for anchors near every edge and corner, reuse, and the
// error line of a reward text that cannot be read.
#include "home/bubbles/tile_reward_bubble.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "home/bubbles/tests/reward_bubble_fixture.h"
#include "home/currency/art_currency_view.h"
#include "ui_kit/widgets/bubble/bubble_params.h"

namespace rewardbubble_testing {
namespace {

using ArtTile::ArtBubble::Bubble::ArtAssetBubble;
using ArtTile::ArtBubble::Bubble::RewardBubbleBodyView;
using engine::ui::Rect;
using engine::ui::Vector2;

// Tests ask BubbleManager for a bubble through Show and then read positions from the live objects,
// so they check the laid-out result rather than values stored in the body.
class TileRewardBubbleTest : public RewardBubbleTest {
protected:
    // Shows the bubble at a pixel position; the dividing height is the screen's middle.
    ArtAssetBubble* Show(const std::string& reward, Vector2 at) {
        // The same anchor object goes into the parameter twice, once as it is and once as a
        // RectTransform; the second is null if the anchor's transform is of another type.
        auto* anchor = Anchor(at);
        BubbleManager::Instance().ShowBubble(std::make_shared<ArtCore::ArtAssetBubbleParam>(
            reward, 0, 0.0f, anchor, dynamic_cast<engine::ui::RectTransform*>(anchor), 0.0f));
        // Frames run between the request and the reading of the result, so callers receive a
        // bubble that has had time to lay out and can check its geometry at once.
        engine.RunFrames(2);
        // The cast gives null when there is no current bubble or it is of another kind, which is
        // why most callers assert on the result before using it.
        return dynamic_cast<ArtAssetBubble*>(BubbleManager::Instance().Controller().CurrentBubble());
    }
    static Rect WorldRectOf(const engine::GameObject* go) {
        return dynamic_cast<const engine::ui::RectTransform*>(go->GetTransform())->WorldRect();
    }
    static Vector2 Centre(const engine::GameObject* go) {
        const auto p = WorldSpace::Position(go->GetTransform());
        return {p.x, p.y};
    }
    // Keeps the order of body.Items(), so an index here means the same item as in the body; the
    // row checks depend on that.
    static std::vector<Vector2> Items(const RewardBubbleBodyView& body) {
        std::vector<Vector2> out;
        for (const auto& item : body.Items()) out.push_back(Centre(item.Get()));
        return out;
    }
    // Counts direct children of the reward list by name, adding 1 for each match.
    static int PlusSigns(const RewardBubbleBodyView& body) {
        auto* list = body.rewardListTrans->GetGameObject();
        int n = 0;
        // A destroyed object can stay in the child list until the engine removes it. Skipping
        // those marked for destruction keeps signs left from an earlier reward out of the count.
        for (std::size_t i = 0; i < list->ChildCount(); ++i)
            n += list->Child(i)->Name() == "BubblePlusIcon" && !list->Child(i)->DestroyPending();
        return n;
    }
};

// A reward text is a list of type_count pairs joined by semicolons, so "100_50" is currency 100
// with a count of 50. The three texts hold 4, 5 and 12 pairs and expect 4, 3 and 5 columns.
TEST_F(TileRewardBubbleTest, ItemsLieInOneRowUpToFourAndTwoRowsFromFive) {
    auto* bubble = Show("100_50;201_2;401_3;501_1", {540, 960});
    ASSERT_NE(bubble, nullptr);
    auto& body = *bubble->bubble;
    EXPECT_EQ(body.MaxRow(), 1);
    EXPECT_EQ(body.MaxColumn(), 4);
    auto items = Items(body);
    ASSERT_EQ(items.size(), 4u);
    for (const auto& p : items) EXPECT_NEAR(p.y, items[0].y, 0.01);
    EXPECT_LT(items[0].x, items[3].x);
    // Signs stand between neighbours in a row, so a row of n items has n - 1 of them: four items
    // give 3.
    EXPECT_EQ(PlusSigns(body), 3);
    auto* first = body.Items()[0]->GetComponentInChildren<ArtCurrency::View::ArtCurrencyView>(true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->CurrencyType(), 100);
    EXPECT_EQ(first->Info()->Count, 50);

    // Five: three on top, two centred below them.
    bubble = Show("100_1;201_2;401_3;501_4;502_5", {540, 960});
    items = Items(*bubble->bubble);
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(bubble->bubble->MaxRow(), 2);
    EXPECT_EQ(bubble->bubble->MaxColumn(), 3);
    // World y grows upwards, so the top row has the larger y. Items 0 to 2 form that row, and
    // items 3 and 4 the one below.
    EXPECT_GT(items[0].y, items[3].y);
    EXPECT_NEAR(items[3].y, items[4].y, 0.01);
    // With a column spacing d and the middle top item at x, the lower two belong at x - d/2 and x
    // + d/2, whose mean is x again.
    EXPECT_NEAR((items[3].x + items[4].x) / 2, items[1].x, 0.5) << "the short row is centred";
    EXPECT_EQ(PlusSigns(*bubble->bubble), 3) << "two in the top row, one below";

    // Twelve: two rows of five, the rest continues below.
    bubble = Show("100_1;100_2;100_3;100_4;100_5;100_6;100_7;100_8;100_9;100_10;100_11;100_12", {540, 960});
    items = Items(*bubble->bubble);
    ASSERT_EQ(items.size(), 12u);
    EXPECT_EQ(bubble->bubble->MaxColumn(), 5);
    // With five columns, item 5 starts the second row and item 10 the third, so the third row must
    // have the smaller y.
    EXPECT_LT(items[10].y, items[5].y);
}

// One anchor position for the layout test. arrowAtTap is false for anchors so near a side edge
// that the arrow stops at the outermost item instead of reaching the anchor's x.
struct AnchorCase {
    const char* name;
    float x, y;  // fractions of the screen
    bool arrowAtTap;
};

class BubbleLayoutTest : public TileRewardBubbleTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(BubbleLayoutTest, TheBodyStaysOnScreenWithItsArrowAtTheAnchor) {
    const auto& c = GetParam();
    const Vector2 at{c.x * Width(), c.y * Height()};
    auto* bubble = Show("100_50;201_2;401_3", at);
    ASSERT_NE(bubble, nullptr);
    auto& body = *bubble->bubble;
    // The world rectangle is compared directly with the screen's size, so the test relies on one
    // world unit being one pixel. The half-unit slack absorbs float rounding.
    const Rect r = WorldRectOf(body.body->GetGameObject());
    EXPECT_GE(r.XMin(), -0.5f);
    EXPECT_LE(r.XMax(), Width() + 0.5f);
    EXPECT_GE(r.YMin(), -0.5f);
    EXPECT_LE(r.YMax(), Height() + 0.5f);

    // The middle itself counts as the upper half: "Centre" at 0.5 opens below its anchor, while
    // "Right" at 0.45 opens above.
    const bool below = at.y >= Height() / 2;
    auto* up = body.upArrow.Get();
    auto* down = body.downArrow.Get();
    // Exactly one arrow may be active, and it is the one on the side facing the anchor.
    EXPECT_EQ(up->ActiveSelf(), below);
    EXPECT_EQ(down->ActiveSelf(), !below);
    auto* arrow = below ? up : down;
    const Vector2 tip = Centre(arrow);
    if (below) {
        EXPECT_LT(r.YMax(), at.y) << "opens below the anchor";
        EXPECT_NEAR(tip.y, r.YMax(), 0.5) << "on the top edge";
    } else {
        EXPECT_GT(r.YMin(), at.y) << "opens above the anchor";
        EXPECT_NEAR(tip.y, r.YMin(), 0.5) << "on the bottom edge";
    }
    const auto items = Items(body);
    ASSERT_EQ(items.size(), 3u);
    if (c.arrowAtTap) {
        EXPECT_NEAR(tip.x, at.x, 0.5);
    } else {
        // An anchor in the left half is held at the first item and one in the right half at the
        // last. "FarLeftBottom", at 0.005 of the width, therefore expects items.front().
        const float outermost = at.x < Width() / 2 ? items.front().x : items.back().x;
        EXPECT_NEAR(tip.x, outermost, 0.5) << "clamped to the outermost item";
    }
    // Hit testing must agree with the drawn body: its centre is inside, and a point 5 units
    // outside its lower left corner is not.
    EXPECT_TRUE(bubble->IsWorldPointInBubble({(r.XMin() + r.XMax()) / 2, (r.YMin() + r.YMax()) / 2}));
    EXPECT_FALSE(bubble->IsWorldPointInBubble({r.XMin() - 5, r.YMin() - 5}));
}

// The last argument turns the case's name into the test's suffix. GoogleTest requires these
// suffixes to be unique and to hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Anchors, BubbleLayoutTest,
    ::testing::Values(AnchorCase{"Centre", 0.5f, 0.5f, true}, AnchorCase{"Top", 0.5f, 0.97f, true},
                      AnchorCase{"Bottom", 0.5f, 0.03f, true}, AnchorCase{"Left", 0.15f, 0.5f, true},
                      AnchorCase{"Right", 0.85f, 0.45f, true}, AnchorCase{"TopLeft", 0.15f, 0.97f, true},
                      AnchorCase{"TopRight", 0.85f, 0.97f, true},
                      AnchorCase{"BottomLeft", 0.15f, 0.03f, true},
                      AnchorCase{"BottomRight", 0.85f, 0.03f, true},
                      AnchorCase{"FarRightTop", 0.995f, 0.97f, false},
                      AnchorCase{"FarLeftBottom", 0.005f, 0.03f, false}),
    [](const ::testing::TestParamInfo<AnchorCase>& info) { return std::string(info.param.name); });

// Hiding must empty the grid yet keep the object, since the next show has to return the same
// pointer with only the new reward's item in it.
TEST_F(TileRewardBubbleTest, OneBubbleIsReusedAndAHideTakesItsItems) {
    auto* first = Show("100_50;201_2", {540, 960});
    ASSERT_NE(first, nullptr);
    BubbleManager::Instance().Controller()._HideBubble();
    engine.RunFrames(1);
    EXPECT_FALSE(first->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(first->bubble->Items().empty());
    EXPECT_EQ(PlusSigns(*first->bubble), 0);
    EXPECT_EQ(Show("401_3", {300, 500}), first);
    EXPECT_EQ(first->bubble->Items().size(), 1u);
    // The provider made one object for two shows, which proves reuse independently of the pointer
    // comparison above.
    EXPECT_EQ(provider->made.size(), 1u);
}

// In "abc" there is no pair at all, and in "100_x" the count is not a number. Both must still
// leave a visible bubble with its message.
TEST_F(TileRewardBubbleTest, AnUnreadableRewardShowsTheErrorLineAndNoCoins) {
    for (const char* text : {"abc", "100_x", ""}) {
        SCOPED_TRACE(text);
        auto* bubble = Show(text, {540, 1400});
        ASSERT_NE(bubble, nullptr);
        EXPECT_TRUE(bubble->ShowsError());
        EXPECT_TRUE(bubble->GetGameObject()->ActiveSelf()) << "the bubble says why rather than vanishing";
        EXPECT_TRUE(bubble->bubble->Items().empty()) << "no stand-in coins";
        auto* label = bubble->bubble->showText.Get();
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->GetGameObject()->ActiveSelf());
        EXPECT_EQ(label->GetText(), "This reward can't be shown");
        const Rect r = WorldRectOf(bubble->bubble->body->GetGameObject());
        EXPECT_GE(r.width, 0.9f * WorldRectOf(label->GetGameObject()).width) << "the body holds the line";
        // Hiding here makes the next text start from a hidden bubble, so its visible state cannot
        // be left over from the previous one.
        BubbleManager::Instance().Controller()._HideBubble();
    }
    // The log is checked after the loop, so the total of 3 means one entry for each of the three
    // texts.
    EXPECT_EQ(Fatals("TryGetShowData fail ", "P2"), 3);

    // A good reward afterwards shows its items and no error line.
    auto* bubble = Show("100_5", {540, 1400});
    // The same bubble showed an error before, so this checks that a readable reward clears that
    // state.
    EXPECT_FALSE(bubble->ShowsError());
    EXPECT_FALSE(bubble->bubble->showText->GetGameObject()->ActiveSelf());
    EXPECT_EQ(bubble->bubble->Items().size(), 1u);
}

TEST_F(TileRewardBubbleTest, ARequestOfAnotherKindIsIgnored) {
    auto* bubble = dynamic_cast<ArtAssetBubble*>(provider->CreateBubbleByName(
        "ArtAssetBubble", BubbleManager::Instance().Controller().GetGameObject()));
    ASSERT_NE(bubble, nullptr);
    // Switched off first, so that finding it still inactive proves DoShow returned before
    // activating anything. The call goes straight to the bubble, past the manager.
    bubble->GetGameObject()->SetActive(false);
    bubble->DoShow(std::make_shared<ArtCore::ArtAssetRewardTipsParam>("100_5", 0, Anchor({1, 1}), nullptr));
    EXPECT_EQ(bubble->GetParam(), nullptr);
    EXPECT_FALSE(bubble->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace rewardbubble_testing
