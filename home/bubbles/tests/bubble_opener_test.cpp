// A reward icon's opener: a tap on its button shows the contents bubble or the tip at the icon, a
// second tap closes it, and a bubble that cannot be made is logged rather than thrown.
#include "home/bubbles/bubble_opener.h"

#include <gtest/gtest.h>

#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/raycaster.h"
#include "home/bubbles/tests/reward_bubble_fixture.h"

namespace rewardbubble_testing {
namespace {

using ArtTile::ArtBubble::Bubble::ArtAssetBubble;
using ArtTile::ArtBubble::Bubble::RewardBubbleOpener;

// Adds pointer input to the bubble fixture. The base constructor has already run, so the canvas
// object in screen exists when the raycaster is attached to it.
class BubbleOpenerTest : public RewardBubbleTest {
protected:
    BubbleOpenerTest() {
        screen->AddComponent<engine::ui::GraphicRaycaster>();
        events = engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    }
    RewardBubbleOpener* Icon(engine::ui::Vector2 at, const char* reward, bool tips) {
        auto* anchor = Anchor(at);
        anchor->GetGameObject()->AddComponent<engine::ui::Image>();
        anchor->GetGameObject()->AddComponent<engine::ui::Button>();
        auto* opener = anchor->GetGameObject()->AddComponent<RewardBubbleOpener>();
        opener->SetReward(reward);
        opener->tips = tips;
        return opener;
    }
    // Press and release fall in separate frames so that the press is handled before the release
    // arrives. Two frames follow because showing a bubble itself waits a frame.
    void Tap(engine::ui::Vector2 at) {
        events->InjectPointerDown(at);
        engine.RunFrames(1);
        events->InjectPointerUp(at);
        engine.RunFrames(2);
    }
    // The cast gives null when nothing is open and also when the current bubble is of another
    // type, so a null here means only that no contents bubble is showing.
    ArtAssetBubble* Showing() const {
        return dynamic_cast<ArtAssetBubble*>(BubbleManager::Instance().Controller().CurrentBubble());
    }
    engine::ui::EventSystem* events = nullptr;
};

TEST_F(BubbleOpenerTest, ATapOpensTheContentsAtTheIconAndASecondTapClosesThem) {
    Icon({900, 1500}, "100_50;201_2", false);
    Tap({900, 1500});
    auto* bubble = Showing();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->bubble->Items().size(), 2u);
    const auto at = WorldSpace::Position(bubble->GetTransform());
    EXPECT_NEAR(at.x, 900, 0.5);
    EXPECT_NEAR(at.y, 1500, 0.5);

    Tap({900, 1500});
    EXPECT_EQ(Showing(), nullptr);
    // The pointer from the first tap is still used after the close: closing switches the bubble's
    // object off and does not destroy it.
    EXPECT_FALSE(bubble->GetGameObject()->ActiveSelf());
    Tap({900, 1500});
    EXPECT_NE(Showing(), nullptr) << "the third tap opens it again";
}

// Both ways in are tried, the direct call and the tap. The empty list of made views shows that the
// opener stops before it asks the provider for one.
TEST_F(BubbleOpenerTest, AnIconWhoseRewardIsNotKnownYetOpensNothing) {
    auto* opener = Icon({300, 500}, "", false);
    EXPECT_FALSE(opener->Open());
    Tap({300, 500});
    EXPECT_EQ(Showing(), nullptr);
    EXPECT_TRUE(provider->made.empty());
}

TEST_F(BubbleOpenerTest, ATipIconMakesATip) {
    Icon({300, 500}, "100_50", true);
    Tap({300, 500});
    // Showing() recognises contents bubbles only, so the tip is looked for among the views the
    // provider made.
    ASSERT_EQ(provider->made.size(), 1u);
    EXPECT_NE(provider->made[0]->GetComponent<ArtTile::ArtBubble::Bubble::ArtAssetRewardTips>(), nullptr);
}

TEST_F(BubbleOpenerTest, ABubbleThatCannotBeMadeIsLoggedNotThrown) {
    BubbleManager::Instance().Controller();
    // The reset drops the provider registered by the fixture, so the request cannot be met. It
    // drops the log recorder too, which is why one is added again before the icon is used.
    QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    Basic::Log::LogManager::Instance().AddLogger(std::make_unique<corvane::testing::LogRecorder>(&logged));
    auto* opener = Icon({300, 500}, "100_50", false);
    // Starts as true so that the false below can only come from Open returning it.
    bool opened = true;
    EXPECT_NO_THROW(opened = opener->Open());
    EXPECT_FALSE(opened);
    // Counted before the tap, which asks for the same bubble again and could add a line.
    EXPECT_EQ(Fatals("ShowBubble fail ArtAssetBubble", "P2"), 1);
    EXPECT_NO_THROW(Tap({300, 500}));
}

}  // namespace
}  // namespace rewardbubble_testing
