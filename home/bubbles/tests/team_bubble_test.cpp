// The team card from its shipped view asset: the variant chosen by the anchor's quadrant, its hit
// area, and nothing visible after hiding.
#include "home/bubbles/team_bubble.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>

#include "engine/log.h"
#include "engine/ui/button.h"
#include "home/bubbles/tests/tile_bubble_fixture.h"
#include "ui_kit/widgets/bubble/bubble_params.h"

namespace ArtTile::ArtBubble::Bubble {
namespace {

using namespace tilebubble_testing;

class TeamBubbleTest : public tilebubble_testing::TileBubbleTest {
protected:
    // Runs after the base constructor has registered the tile bubble components, which
    // GetComponent depends on to find the view on the new root. The card is loaded straight under
    // the bubble canvas and driven through its own DoShow, so no provider or ShowBubble request
    // takes part.
    TeamBubbleTest() {
        root = LoadShipped(tilebubble_testing::kTeamBubblePath, Frame());
        team = root->GetComponent<BubbleViewTeam>();
        root->SetActive(true);
    }
    void ShowAt(Vector2 at) {
        team->DoShow(std::make_shared<ArtCore::ArtTeamBubbleParam>("clan-7", AnchorAt(at), nullptr));
        engine.RunFrames(1);
    }
    // Adds up the views' own active flags, each true counting as 1. Comparing the sum with 1 also
    // catches a second variant left showing, which a check of the expected view alone would miss.
    int VisibleVariants() const {
        int n = 0;
        for (auto* v : {&team->downTipView, &team->upTipView, &team->downRightTipView, &team->upRightTipView})
            n += (*v)->ActiveSelf();
        return n;
    }
    // WorldRect gives the corner with the smallest x and y, so half the size is added on both
    // axes: {10, 20, 40, 60} gives (30, 50). The result stays in world units, which
    // IsWorldPointInBubble takes.
    static Vector2 Centre(const engine::ui::RectTransform* area) {
        const auto r = area->WorldRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }

    engine::GameObject* root = nullptr;
    BubbleViewTeam* team = nullptr;
};

TEST_F(TeamBubbleTest, StartsWithEveryVariantHidden) {
    // The other tests use the view without this check, so a failure here explains theirs.
    ASSERT_NE(team, nullptr);
    EXPECT_EQ(VisibleVariants(), 0);
    EXPECT_FALSE(team->IsWorldPointInBubble(ToWorld({0, 0})));
    EXPECT_TRUE(team->Reuse());
    EXPECT_FLOAT_EQ(team->GetAutoHideSeconds(), team->waitSeconds);
}

// Pointers to members let the table name a view and its hit area before a card exists; the test
// applies them to the fixture's card with ->*.
struct Quadrant {
    const char* name;
    Vector2 anchor;  // minX 0, minY -4 in the shipped card
    engine::Ref<engine::GameObject> BubbleViewTeam::*view;
    engine::Ref<engine::ui::RectTransform> BubbleViewTeam::*area;
    friend void PrintTo(const Quadrant& q, std::ostream* os) { *os << q.name; }
};

class TeamBubbleQuadrantTest : public TeamBubbleTest, public ::testing::WithParamInterface<Quadrant> {};

TEST_P(TeamBubbleQuadrantTest, ShowsOnlyTheVariantOfTheAnchorsQuadrant) {
    const Quadrant q = GetParam();
    ShowAt(q.anchor);
    EXPECT_EQ(VisibleVariants(), 1);
    EXPECT_TRUE((team->*q.view)->ActiveSelf());
    auto* area = (team->*q.area).Get();
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(team->IsWorldPointInBubble(Centre(area))) << "a tap on the card is inside";
    const auto r = area->WorldRect();
    // Five world units beyond the smallest corner on both axes, so the point lies outside the hit
    // area diagonally.
    EXPECT_FALSE(team->IsWorldPointInBubble({r.x - 5, r.y - 5}));
    // The card opens towards the screen's middle, so it stays on screen.
    const auto card = FrameRect(area);
    // FrameRect is in canvas units with x = 0 in the middle, hence limits of plus and minus half
    // the width. Just the sides are checked, not the height.
    EXPECT_GE(card.x, -HalfWidth());
    EXPECT_LE(card.x + card.width, HalfWidth());
    EXPECT_EQ(team->GetParam()->BubbleName(), "BubbleViewTeam");
}

// Both limits are inclusive on one side: x = 0 still counts as left and y = -4 still as high. So
// {1, -4} is right and high and gets the down-right variant, while {4.5, -8} is right and low and
// gets the up-right one.
INSTANTIATE_TEST_SUITE_P(
    Anchors, TeamBubbleQuadrantTest,
    ::testing::Values(
        Quadrant{"HighLeft", {-4.5f, 6}, &BubbleViewTeam::downTipView, &BubbleViewTeam::downBoxCollider2D},
        Quadrant{"LowLeft", {-4.5f, -8}, &BubbleViewTeam::upTipView, &BubbleViewTeam::upBoxCollider2D},
        Quadrant{"HighRight",
                 {4.5f, 6},
                 &BubbleViewTeam::downRightTipView,
                 &BubbleViewTeam::downRightBoxCollider2D},
        Quadrant{
            "LowRight", {4.5f, -8}, &BubbleViewTeam::upRightTipView, &BubbleViewTeam::upRightBoxCollider2D},
        Quadrant{
            "AtMinXCountsAsLeft", {0, 6}, &BubbleViewTeam::downTipView, &BubbleViewTeam::downBoxCollider2D},
        Quadrant{"AtMinYCountsAsHigh",
                 {1, -4},
                 &BubbleViewTeam::downRightTipView,
                 &BubbleViewTeam::downRightBoxCollider2D}),
    [](const ::testing::TestParamInfo<Quadrant>& info) { return std::string(info.param.name); });

TEST_F(TeamBubbleTest, AfterHidingNoVariantShowsAndNoPointIsInside) {
    ShowAt({4.5f, -8});
    // Taken while the card shows, so the same point can be asked again after DoHide.
    const Vector2 inside = Centre(team->upRightBoxCollider2D.Get());
    ASSERT_TRUE(team->IsWorldPointInBubble(inside));
    team->DoHide();
    EXPECT_EQ(VisibleVariants(), 0);
    EXPECT_FALSE(team->IsWorldPointInBubble(inside));
    // The opposite quadrant from the first show: a count of 1 means the up-right variant did not
    // come back along with the down one.
    ShowAt({-4.5f, 6});
    EXPECT_EQ(VisibleVariants(), 1) << "shown again with one variant";
}

TEST_F(TeamBubbleTest, ATapOnTheCardOnlyWritesADebugLine) {
    std::vector<std::string> lines;
    const auto token =
        engine::Debug::AddListener([&](const engine::LogEntry& e) { lines.push_back(e.message); });
    ShowAt({-4.5f, 6});
    auto* button = team->downBoxCollider2D->GetGameObject()->GetComponent<engine::ui::Button>();
    ASSERT_NE(button, nullptr);
    button->onClick();
    engine::Debug::RemoveListener(token);
    // The listener was added before the card was shown, so the list may hold other messages too;
    // the test looks for this line among them.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "点击 teamTipView"), lines.end());
    EXPECT_EQ(VisibleVariants(), 1);
}

}  // namespace
}  // namespace ArtTile::ArtBubble::Bubble
