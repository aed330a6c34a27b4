/*
 * Opens bubbles from the shipped catalog on the fixture's screen and checks their grid,
 * description, placement and closing. Every test goes through Show, which makes a new bubble,
 * builds its parameter from a reward text and runs frames before anything is measured. The
 * parameter's OnClose raises a counter, which tells whether the opener was notified. Box 900
 * exists because the fixture adds its row to the asset table.
 */
#include "home/bubbles/assets_bubble_popup.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "home/bubbles/assets_show_manager.h"
#include "home/bubbles/tests/assets_show_fixture.h"
#include "ui_kit/widgets/object_template.h"

namespace assetsshow_testing {
namespace {

using Corvane::Component::AssetsShowManager;
using Corvane::Home::Popup::Assets::AssetPopupParam;
using Corvane::Home::Popup::Assets::AssetsPopupType;
using Corvane::Home::Popup::Assets::Bubble::AssetsBubblePopup;

// GoogleTest builds a new fixture object for each test, so the close counter starts at 0 every
// time.
class AssetsBubblePopupTest : public AssetsShowTest {
protected:
    // A copy of the shipped bubble on the screen.
    AssetsBubblePopup* Make() {
        // The popup sits on a named child of the instantiated root. A missing root, child or
        // component gives null.
        auto* root = ArtCore::ObjectTemplate::InstantiateFromCatalog(
            AssetsShowManager::FlowerFestivalBubblePath, screen);
        auto* child = root ? root->FindChild(AssetsShowManager::BubbleChildName) : nullptr;
        return child ? child->GetComponent<AssetsBubblePopup>() : nullptr;
    }
    // Shows the reward pointing at a pixel of the screen and lets the text line measure.
    AssetsBubblePopup* Show(const std::string& reward, engine::ui::Vector2 at, float centerOffset = 0) {
        auto* popup = Make();
        if (!popup) return nullptr;
        // Set before the popup is shown, because the offset takes part in placing the body.
        popup->bubble->centerDistanceYOffset = centerOffset;
        auto param = std::make_shared<AssetPopupParam>();
        param->Reward = Parse(reward);
        param->PopupType = AssetsPopupType::AssetBubble;
        param->InputPosition = {at.x, at.y, 0};
        param->OnClose = [this] { ++closed; };
        popup->Show(param);
        engine.RunFrames(20);
        return popup;
    }
    // The list holds items and plus signs together, so the signs are the children left after
    // subtracting the items. Children waiting to be destroyed are still listed and must not be
    // counted. Four items with 7 live children give 3 signs.
    static int PlusSigns(const AssetsBubblePopup& popup) {
        const auto* list = popup.bubble->rewardListTrans->GetGameObject();
        int n = 0;
        for (std::size_t i = 0; i < list->ChildCount(); ++i) n += !list->Child(i)->DestroyPending();
        return n - static_cast<int>(popup.bubble->Items().size());
    }

    int closed = 0;
};

// When `shown` is false the test stops early, and the grid numbers and `withText` are not
// compared.
struct StyleCase {
    const char* name;
    const char* reward;
    bool shown;
    int rows, columns, items, plusSigns;
    bool withText;
};

// Lets GoogleTest print a failing case by its name.
std::ostream& operator<<(std::ostream& os, const StyleCase& c) {
    return os << c.name;
}

class BubbleStyleTest : public AssetsBubblePopupTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(BubbleStyleTest, OnlyABoxWithABubbleStyleShowsItsGrid) {
    const StyleCase& c = GetParam();
    auto* popup = Show(c.reward, {540, 1400});
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetGameObject()->ActiveSelf(), c.shown);
    // A reward that cannot be shown must call OnClose once during Show, without any tap.
    EXPECT_EQ(closed, c.shown ? 0 : 1) << "a hidden bubble tells its opener";
    if (!c.shown) {
        EXPECT_TRUE(popup->bubble->Items().empty());
        return;
    }
    EXPECT_EQ(popup->bubble->MaxRow(), c.rows);
    EXPECT_EQ(popup->bubble->MaxColumn(), c.columns);
    EXPECT_EQ(static_cast<int>(popup->bubble->Items().size()), c.items);
    EXPECT_EQ(PlusSigns(*popup), c.plusSigns);
    EXPECT_EQ(popup->bubble->showText->GetGameObject()->ActiveSelf(), c.withText);
}

// Signs stand only between neighbours in a row, so their number is items minus rows: 5 items in 2
// rows give 3, and 10 in 2 rows give 8. Twelve entries are cut to ten, which makes 5 columns.
INSTANTIATE_TEST_SUITE_P(
    Rewards, BubbleStyleTest,
    ::testing::Values(
        StyleCase{"FourItemsInOneRow", "900|100_1;200_1;502_1;503_1", true, 1, 4, 4, 3, false},
        StyleCase{"FiveItemsInTwoRows", "900|100_1;200_1;502_1;503_1;515_1", true, 2, 3, 5, 3, false},
        StyleCase{"TwelveItemsCappedAtTen",
                  "900|100_1;200_1;201_1;300_1;401_1;502_1;503_1;515_1;601_1;602_1;801_1;1000_1", true, 2, 5,
                  10, 8, false},
        StyleCase{"WithTheBoxDescription", "901|100_50;502_1", true, 1, 2, 2, 1, true},
        StyleCase{"NotABox", "100_50;200_1", false, 0, 0, 0, 0, false},
        StyleCase{"ABoxWithoutAStyle", "902|100_5", false, 0, 0, 0, 0, false}),
    [](const ::testing::TestParamInfo<StyleCase>& info) { return std::string(info.param.name); });

// The logged number is the 12 entries asked for, not the 10 shown, and it must be logged exactly
// once.
TEST_F(AssetsBubblePopupTest, TooManyItemsAreLogged) {
    Show("900|100_1;200_1;201_1;300_1;401_1;502_1;503_1;515_1;601_1;602_1;801_1;1000_1", {540, 1400});
    EXPECT_EQ(Fatals("Assets Count More : 12", "CommonReward", "P2"), 1);
}

TEST_F(AssetsBubblePopupTest, TheDescriptionSitsAboveTheItemsAndWidensANarrowGridEqually) {
    auto* popup = Show("901|100_50", {540, 1400});
    ASSERT_NE(popup, nullptr);
    auto* body = popup->bubble.Get();
    EXPECT_EQ(body->showText->GetText(), "A chest full of surprises!");
    const float w = body->layoutHelper->GetWidth();
    const float minWidth = body->textLayoutHelper->minWidth;
    // Checks the premise first: a grid already wide enough would need no extra margin.
    ASSERT_LT(w, minWidth) << "one item is narrower than the text's minimum";
    // The missing width is split evenly. A grid of 200 under a minimum of 300 would add 50 to each
    // side.
    const float extra = (minWidth - w) / 2;
    EXPECT_FLOAT_EQ(body->textAndRewardLayoutHelper->leftMargin, body->layoutHelper->leftMargin + extra);
    EXPECT_FLOAT_EQ(body->textAndRewardLayoutHelper->rightMargin, body->layoutHelper->rightMargin + extra);
    // The top margin equals the text's height, which reserves room for the line above the items.
    EXPECT_FLOAT_EQ(body->textAndRewardLayoutHelper->topMargin, body->textLayoutHelper->GetHeight());
    EXPECT_GT(body->textLayoutHelper->GetHeight(), 0);
    ASSERT_EQ(body->Items().size(), 1u);
    EXPECT_GT(WorldSpace::LocalPosition(body->showText->GetTransform()).y,
              WorldSpace::LocalPosition(body->Items()[0]->GetTransform()).y);
}

// Y grows upwards and the middle of the 1920 pixel screen is 960, so 1400 lies above it and 400
// below.
TEST_F(AssetsBubblePopupTest, TheBodyOpensAwayFromTheTapByTheExtraCentreDistance) {
    auto* high = Show("900|100_1", {540, 1400});
    ASSERT_NE(high, nullptr);
    EXPECT_TRUE(high->bubble->upArrow->ActiveSelf()) << "a tap above the middle opens below it";
    EXPECT_FALSE(high->bubble->downArrow->ActiveSelf());
    const float plain = WorldSpace::Position(high->bubble->GetTransform()).y;

    auto* further = Show("900|100_1", {540, 1400}, 40);
    // The offset is in the bubble's own units, and this factor converts it to world units. The
    // body opens downwards here, so the offset lowers it: with a factor of 2, 40 would move it by
    // 80.
    const float k = further->bubble->FrameUnitsPerUnit();
    EXPECT_NEAR(WorldSpace::Position(further->bubble->GetTransform()).y, plain - 40 * k, 1e-3f);

    auto* low = Show("900|100_1", {540, 400});
    EXPECT_TRUE(low->bubble->downArrow->ActiveSelf()) << "a tap below the middle opens above it";
    EXPECT_GT(WorldSpace::Position(low->bubble->GetTransform()).y, 400);
}

// The tap at (100, 100) is far from the anchor at (540, 1400). Checking the item list as well
// catches a bubble that hides but keeps its items.
TEST_F(AssetsBubblePopupTest, ATapOnTheCloseControlReleasesAndHides) {
    auto* popup = Show("900|100_1;200_1", {540, 1400});
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->bubble->Items().size(), 2u);
    Tap({100, 100});
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(popup->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(popup->bubble->Items().empty());
}

}  // namespace
}  // namespace assetsshow_testing
