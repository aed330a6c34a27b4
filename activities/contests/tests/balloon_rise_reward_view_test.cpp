// The reward on the balloon rise's strip, on the shipped catalog and tables: a plain reward shows
// its first item with that item's count, a box its box icon, whose tap shows the box's contents.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "activities/contests/balloon_rise/balloon_rise_strip.h"
#include "activities/contests/tests/balloon_rise_strip_support.h"
#include "home/bubbles/assets_bubble_popup.h"
#include "home/bubbles/assets_show_manager.h"
#include "home/bubbles/tests/assets_show_fixture.h"
#include "home/currency/art_currency_view.h"
#include "ui_kit/widgets/world_space.h"

namespace {

using Corvane::Activity::BalloonRise::BalloonRiseClientTaskData;
using Corvane::Activity::BalloonRise::BalloonRiseStrip;
using Corvane::Component::AssetsShowManager;
using Corvane::Home::Level::LevelType;

// Builds a strip around one task whose reward text varies, then looks at the reward view it shows
// and at what a tap on it does. The task is fixed at 1 of 3, since progress plays no part here.
// Taps go in at the reward's position on the screen, and the bubble they may open needs the shared
// show manager to have loaded its template first. The strip belongs to the test that asked for it,
// while the screen and engine come from the base fixture.
class BalloonRiseRewardViewTest : public assetsshow_testing::AssetsShowTest {
protected:
    std::unique_ptr<BalloonRiseStrip> Strip(const std::string& reward) {
        BalloonRiseClientTaskData task;
        task.NoxProgress = 1;
        task.MaxProgress = 3;
        task.ShowReward = assetsshow_testing::Parse(reward);
        // The snapshot function captures the task by value, because the strip goes on calling it
        // after this local task is gone.
        auto strip = std::make_unique<BalloonRiseStrip>(
            screen, [task] { return std::optional(task); }, balloonrisetest::PackagedStripView());
        strip->InitView(LevelType::Normal);
        strip->ShowView(true);
        return strip;
    }
    void TapReward(BalloonRiseStrip& strip) {
        const auto at = ArtCore::WorldSpace::Position(strip.RewardView()->GetGameObject()->GetTransform());
        Tap({at.x, at.y});
    }
};

TEST_F(BalloonRiseRewardViewTest, APlainRewardShowsItsFirstItemAndABoxItsBoxIcon) {
    struct Case {
        const char* reward;
        const char* viewType;
        std::int32_t currency;
        const char* count;
    };
    // The third row has two items, and the view takes the currency and count of the first, 100 and
    // x100, leaving 503 out. In the last row the number before the bar, 901, becomes the currency
    // in place of the contents.
    const Case cases[] = {
        {"100_30", "Banner", 100, "x30"},
        {"502_1", "Banner", 502, "x1"},
        {"100_100;503_1", "Banner", 100, "x100"},
        {"901|100_50;502_1", "Normal", 901, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reward);
        auto strip = Strip(c.reward);
        auto* view = strip->RewardView();
        ASSERT_TRUE(view && view->artCurrencyView && view->countText);
        EXPECT_EQ(view->artCurrencyView->CurrencyViewType(), c.viewType);
        EXPECT_EQ(view->artCurrencyView->CurrencyType(), c.currency);
        EXPECT_EQ(view->countText->GetText(), c.count);
    }
}

TEST_F(BalloonRiseRewardViewTest, OnlyABoxsTapShowsItsContentsOnceItsBubbleHasLoaded) {
    auto box = Strip("901|100_50;502_1");
    TapReward(*box);
    EXPECT_EQ(box->RewardView()->BubblesShown(), 0) << "no bubble before its template has loaded";

    // Loading the template takes engine time, so the test runs the engine until it is there; a tap
    // straight after Init could still show nothing.
    AssetsShowManager::Instance()->Init();
    ASSERT_TRUE(engine.RunUntil([] { return AssetsShowManager::Instance()->HasBubbleTemplate(); }, 600));
    TapReward(*box);
    EXPECT_EQ(box->RewardView()->BubblesShown(), 1);
    auto* bubble = box->RewardView()
                       ->GetGameObject()
                       ->GetComponentInChildren<Corvane::Home::Popup::Assets::Bubble::AssetsBubblePopup>();
    ASSERT_TRUE(bubble) << "under the reward";
    EXPECT_TRUE(engine.RunUntil([bubble] { return bubble->bubble->Items().size() == 2u; }, 60))
        << "the box's two items";
    // The box strip is let go before the plain one is built on the same screen, so the next tap is
    // meant for the plain reward alone.
    box.reset();

    auto plain = Strip("100_30");
    TapReward(*plain);
    EXPECT_EQ(plain->RewardView()->BubblesShown(), 0);
    EXPECT_FALSE(plain->RewardView()
                     ->GetGameObject()
                     ->GetComponentInChildren<Corvane::Home::Popup::Assets::Bubble::AssetsBubblePopup>());
}

}  // namespace
