// The text bubble from its shipped view asset: measured a frame after its text is set, its body
// sized from the label, below or above the anchor by the dividing height, kept off the side
// edges, and its arrow at the anchor's exact x.
#include "home/bubbles/text_bubble.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "home/bubbles/tests/tile_bubble_fixture.h"
#include "ui_kit/widgets/bubble/bubble_params.h"

namespace ArtTile::ArtBubble::Bubble {
namespace {

using namespace tilebubble_testing;

class TextBubbleTest : public tilebubble_testing::TileBubbleTest {
protected:
    // The base constructor has just reset the singletons, so the provider has to be registered
    // here for each test. The callback counts the manager's announcements that a bubble is about
    // to show.
    TextBubbleTest() {
        BubbleManager().RegisterPrefabPath("ArtTextBubble", FileProvider());
        BubbleManager().Initialize([this] { ++willShow; });
    }
    // Inside the class this function hides the type of the same name, so the type is written with
    // its full namespace.
    static Infrastructure::Bubble::BubbleManager& BubbleManager() {
        return Infrastructure::Bubble::BubbleManager::Instance();
    }

    // Asks for the bubble at an anchor; the manager shows it on the next frame.
    void Show(const std::string& text, Vector2 at, float minPosY = 0, int sortingOrder = 4) {
        // Kept in a member so that tests can compare the arrow with it. The results go to members
        // as well, because gtest's ASSERT macros need a function that returns void.
        anchor = AnchorAt(at);
        BubbleManager().ShowBubble(std::make_shared<ArtCore::ArtTextBubbleParam>(text, sortingOrder, minPosY,
                                                                                 anchor, nullptr, 0.35f));
        engine.RunFrames(1);
        bubble = dynamic_cast<ArtTextBubble*>(BubbleManager().Controller().CurrentBubble());
        ASSERT_NE(bubble, nullptr);
        body = bubble->bubble.Get();
        ASSERT_NE(body, nullptr);
    }
    // The second frame is when the label is measured and the body gets its size and scale;
    // rectangles read before it would not describe the finished layout.
    void ShowLaidOut(const std::string& text, Vector2 at, float minPosY = 0) {
        Show(text, at, minPosY);
        engine.RunFrames(1);
    }
    float AnchorWorldX() const { return ArtCore::WorldSpace::Position(anchor).x; }
    float ArrowWorldX(const engine::Ref<engine::GameObject>& arrow) const {
        return ArtCore::WorldSpace::Position(arrow->GetTransform()).x;
    }

    engine::ui::RectTransform* anchor = nullptr;
    ArtTextBubble* bubble = nullptr;
    TextBubbleBodyView* body = nullptr;
    int willShow = 0;
};

TEST_F(TextBubbleTest, MeasuresTheTextAFrameLater) {
    Show("Collect stars in every level to open new rooms", {0.5f, 2});
    // One frame has run: the text is set, but the scale of 0 keeps the unsized body from being
    // seen.
    EXPECT_EQ(body->GetTransform()->localScale.x, 0) << "hidden while the label lays out";
    EXPECT_EQ(body->showText->GetText(), "Collect stars in every level to open new rooms");
    EXPECT_EQ(willShow, 1);
    // Show's default sorting order is 4, and the bubble places itself one above the requested
    // order.
    EXPECT_EQ(bubble->SortingGroup->SortingOrder(), 5);

    engine.RunFrames(1);
    EXPECT_EQ(body->GetTransform()->localScale.x, 1);
    const TextBubbleLayoutHelper& helper = *body->layoutHelper;
    const Vector2 label = helper.LabelSize();
    // Makes sure the width below comes from the label and not from the minimum, or the next check
    // would prove nothing about measuring.
    ASSERT_GT(label.x, helper.minWidth) << "a long line widens the body";
    const auto size = FrameRect(body);
    EXPECT_NEAR(size.width, label.x + helper.leftMargin + helper.rightMargin, 1e-3);
    // The height follows the label plus its margins too, but never drops below minHeight.
    EXPECT_NEAR(size.height, std::max(label.y + helper.topMargin + helper.bottomMargin, helper.minHeight),
                1e-3);
    const auto text = ArtCore::WorldSpace::LocalPosition(body->showText->GetTransform());
    EXPECT_NEAR(text.x, helper.GetMidPositionX(), 1e-4);
    EXPECT_NEAR(text.y, helper.GetMidPositionY(), 1e-4);
}

TEST_F(TextBubbleTest, AShortWordGetsTheMinimumBody) {
    ShowLaidOut("Hi", {-1, 0});
    const TextBubbleLayoutHelper& helper = *body->layoutHelper;
    // Confirms that the label with its margins really falls short of minWidth, so that the minimum
    // is what decides the size.
    ASSERT_LT(helper.LabelSize().x + helper.leftMargin + helper.rightMargin, helper.minWidth);
    const auto size = FrameRect(body);
    EXPECT_NEAR(size.width, helper.minWidth, 1e-3);
    EXPECT_NEAR(size.height, helper.minHeight, 1e-3);
}

TEST_F(TextBubbleTest, ATapOnTheBodyIsInsideTheBubble) {
    ShowLaidOut("Win levels to fill the bar", {0, 0});
    // Measured before hiding, so the last check asks about the very point that counted as inside.
    // The point outside lies 0.2 canvas units left of the body at its middle height.
    const auto rect = FrameRect(body);
    EXPECT_TRUE(bubble->IsWorldPointInBubble(ToWorld({rect.x + rect.width / 2, rect.y + rect.height / 2})));
    EXPECT_FALSE(bubble->IsWorldPointInBubble(ToWorld({rect.x - 0.2f, rect.y + rect.height / 2})));
    bubble->DoHide();
    EXPECT_FALSE(bubble->IsWorldPointInBubble(ToWorld({rect.x + rect.width / 2, rect.y + rect.height / 2})));
}

TEST_F(TextBubbleTest, OtherRequestsLeaveItAsItWas) {
    ShowLaidOut("First", {1, 1});
    const auto before = FrameRect(body);
    // A parameter of another bubble type and a null one must both be ignored: the text, the stored
    // parameter and the position stay those of "First". Two frames run afterwards because a
    // wrongly accepted request would change the layout only a frame later.
    bubble->DoShow(std::make_shared<ArtCore::ArtAssetBubbleParam>("100_5", 3, 0, anchor, nullptr, 0));
    bubble->DoShow(nullptr);
    engine.RunFrames(2);
    EXPECT_EQ(body->showText->GetText(), "First");
    EXPECT_EQ(std::dynamic_pointer_cast<const ArtCore::ArtTextBubbleParam>(bubble->GetParam())->Text,
              "First");
    EXPECT_NEAR(FrameRect(body).x, before.x, 1e-4);
}

struct EdgeCase {
    const char* name;
    Vector2 anchor;  // in the bubble canvas's units; the screen is 11.7 wide, about 20.8 high
    bool below;      // at or above the dividing height (0)
    friend void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }
};

class TextBubbleEdgeTest : public TextBubbleTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(TextBubbleEdgeTest, StaysOffTheSideEdgesWithItsArrowAtTheAnchor) {
    const EdgeCase c = GetParam();
    ShowLaidOut("Tap to see", c.anchor);
    // The furthest the body may reach on either side of the middle. On a canvas 11.7 wide, a
    // distance of 0.35 would give 5.85 - 0.35 = 5.5.
    const float s = HalfWidth() - body->minEdgeDistance;
    const auto rect = FrameRect(body);
    const float w = rect.width;
    ASSERT_LT(w, 2 * s) << "the body fits the screen";
    EXPECT_GE(rect.x, -s - 1e-3f);
    EXPECT_LE(rect.x + w, s + 1e-3f);
    // The body's edge on the anchor's side lies arrowBodyWight beyond the anchor, unless that
    // would pass s. With s = 5.5 an anchor at x = 5.7 is already past the limit, so the body's
    // right edge stops at 5.5. An anchor at x = 0 takes the left branch.
    if (c.anchor.x > 0) {
        EXPECT_NEAR(rect.x + w, std::min(c.anchor.x + body->arrowBodyWight, s), 1e-3)
            << "extends to the left";
    } else {
        EXPECT_NEAR(rect.x, std::max(c.anchor.x - body->arrowBodyWight, -s), 1e-3) << "extends to the right";
    }
    // y grows upwards and rect.y is the lower edge, so a body below the anchor is checked by its
    // top edge and one above by its bottom edge, each arrowHeight away from the anchor.
    if (c.below) {
        EXPECT_NEAR(rect.y + rect.height, c.anchor.y - body->arrowHeight, 1e-3);
    } else {
        EXPECT_NEAR(rect.y, c.anchor.y + body->arrowHeight, 1e-3);
    }

    const auto& shown = c.below ? body->upArrow : body->downArrow;
    const auto& hidden = c.below ? body->downArrow : body->upArrow;
    EXPECT_TRUE(shown->ActiveSelf());
    EXPECT_FALSE(hidden->ActiveSelf());
    // The arrow is not clamped along with the body, so this holds even for anchors beyond s. The
    // tolerance is in screen pixels: at 1080 pixels for 11.7 units, 0.01 pixel is about 0.0001
    // unit.
    EXPECT_NEAR(ArrowWorldX(shown), AnchorWorldX(), 1e-2) << "the arrow points at the anchor's exact x";
    // Only the y of the converted point is used, so the x passed in is a placeholder.
    const float arrowY = ToFrame({0, ArtCore::WorldSpace::Position(shown->GetTransform()).y}).y;
    EXPECT_NEAR(arrowY, c.below ? rect.y + rect.height : rect.y, 1e-3) << "on the body's near edge";
}

// The dividing height is 0 here: {0, 0} still gets its body below, while y = -0.01 is enough to
// put it above. Left and Right place the anchor exactly on the screen's edge, where the body has
// to be clamped.
INSTANTIATE_TEST_SUITE_P(
    Anchors, TextBubbleEdgeTest,
    ::testing::Values(EdgeCase{"TopLeft", {-5.7f, 9}, true}, EdgeCase{"Top", {0.3f, 9.5f}, true},
                      EdgeCase{"TopRight", {5.7f, 9}, true}, EdgeCase{"Left", {-5.85f, 0.5f}, true},
                      EdgeCase{"Right", {5.85f, -0.5f}, false}, EdgeCase{"BottomLeft", {-5.6f, -9}, false},
                      EdgeCase{"Bottom", {-0.3f, -9.5f}, false}, EdgeCase{"BottomRight", {5.6f, -9}, false},
                      EdgeCase{"CentreCountsAsLeft", {0, 0}, true},
                      EdgeCase{"JustBelowTheDivide", {2, -0.01f}, false}),
    [](const ::testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

TEST_F(TextBubbleTest, AWideBodyNearTheMiddleStaysInsideBothEdges) {
    for (const Vector2 at : {Vector2{0.3f, 2}, Vector2{-0.3f, 2}}) {
        ShowLaidOut("Tap a booster in the bar to see what it does", at);
        const float s = HalfWidth() - body->minEdgeDistance;
        const auto rect = FrameRect(body);
        // At x = 0.3 the body extends to the left. Even with its right edge at just 0.3, a width
        // above s + 1 would put the left edge beyond -s - 0.7, so the far edge needs clamping as
        // well as the near one.
        ASSERT_GT(rect.width, s + 1) << "wide enough to pass the far edge from the anchor";
        ASSERT_LT(rect.width, 2 * s);
        EXPECT_GE(rect.x, -s - 1e-3f);
        EXPECT_LE(rect.x + rect.width, s + 1e-3f);
        EXPECT_NEAR(ArrowWorldX(body->upArrow), AnchorWorldX(), 1e-2);
        // Hides the bubble so that the next request begins from a fresh show.
        BubbleManager().Controller()._HideBubble();
    }
    // Such a body can't keep both edge distances, so it is centred on x = 0 although the anchor is
    // at 4.
    ShowLaidOut("A line of text that is far too long to fit on any phone screen at all", {4, 2});
    EXPECT_NEAR(FrameRect(body).x + FrameRect(body).width / 2, 0, 1e-3) << "wider than the screen: centred";
}

// With minPosY at 3, an anchor at 3 counts as high and one at 2.99 as low. Both are above 0, so a
// fixed divide at 0 would put the two bodies on the same side.
TEST_F(TextBubbleTest, TheDividingHeightComesFromTheRequest) {
    ShowLaidOut("Below", {0, 3}, 3);
    EXPECT_TRUE(body->upArrow->ActiveSelf()) << "an anchor at minPosY gets the body below";
    BubbleManager().Controller()._HideBubble();
    ShowLaidOut("Above", {0, 2.99f}, 3);
    EXPECT_TRUE(body->downArrow->ActiveSelf());
    EXPECT_FALSE(body->upArrow->ActiveSelf());
}

}  // namespace
}  // namespace ArtTile::ArtBubble::Bubble
