/*
 * Opens the shipped text bubble's body as a popup driven directly by code, without a bubble
 * request. Make instantiates the prefab under the fixture's screen, finds the body even if
 * inactive, and attaches a popup that points at it. The test then sets the edge distance, shows
 * the popup with a close callback, and runs frames so that the layout settles before it measures
 * the body and closes it.
 */
#include "home/bubbles/text_bubble_popup.h"

#include <gtest/gtest.h>

#include "home/bubbles/tests/assets_show_fixture.h"
#include "ui_kit/widgets/object_template.h"

namespace assetsshow_testing {
namespace {

using ArtTile::ArtBubble::Bubble::BubbleFrame;
using ArtTile::ArtBubble::Bubble::TextBubbleBodyView;
using ArtTile::ArtBubble::Bubble::TextBubblePopup;

class TextBubblePopupTest : public AssetsShowTest {
protected:
    // The shipped text bubble's body, opened by code.
    TextBubblePopup* Make() {
        auto* root = ArtCore::ObjectTemplate::InstantiateFromCatalog(
            "Packages/art.tile/Assets/Prefab/ArtBubble/ArtTextBubble.prefab", screen);
        auto* body = root ? root->GetComponentInChildren<TextBubbleBodyView>(true) : nullptr;
        if (!body) return nullptr;
        auto* popup = root->AddComponent<TextBubblePopup>();
        popup->bubble = body;
        return popup;
    }
};

TEST_F(TextBubblePopupTest, NearTheLeftEdgeItKeepsItsDistanceAndItsControlClosesIt) {
    auto* popup = Make();
    ASSERT_NE(popup, nullptr);
    popup->SetMinEdgeDistance(0.5f);
    int closed = 0;
    popup->Show("Collect every flower", {0, 1400, 0}, [&closed] { ++closed; });
    engine.RunFrames(3);
    auto* body = popup->bubble.Get();
    EXPECT_EQ(body->showText->GetText(), "Collect every flower");
    const float half = BubbleFrame::HalfScreenWidth(body);
    const auto world = dynamic_cast<const engine::ui::RectTransform*>(body->GetTransform())->WorldRect();
    // The edge distance is in frame units, so the body's world corner is converted before the two
    // are compared.
    const float left = BubbleFrame::ToFrame(body, {world.x, world.y, 0}).x;
    EXPECT_GE(left, -(half - 0.5f) - 1e-3f) << "the body keeps the edge distance";
    EXPECT_TRUE(body->upArrow->ActiveSelf()) << "a tap above the middle opens below it";

    popup->OnClickClose();
    EXPECT_FALSE(popup->GetGameObject()->ActiveSelf());
    EXPECT_EQ(closed, 1);
    // The popup is already inactive here, so this second close must leave the count at 1.
    popup->OnClickClose();
    EXPECT_EQ(closed, 1) << "the callback runs once";
}

}  // namespace
}  // namespace assetsshow_testing
