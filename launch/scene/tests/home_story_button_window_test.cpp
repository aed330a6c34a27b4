// The story button in a real window under a virtual display, with the story open: the red point
// of build points the stars pay for and the scene's progress drawn as its share of the bar; a
// scene waiting to be unlocked shows the green "New" badge instead of the red point.
// A machine without Xvfb skips the test, except in CI.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/ui/tests/window_fixture.h"
#include "launch/scene/tests/home_scene_support.h"
#include "launch/scene/tests/home_story_support.h"
#include "ui_kit/widgets/world_space.h"

namespace {

class HomeStoryButtonWindowTest : public engine::testing::WindowFixture {
protected:
    void SetUp() override {
        width_ = 360;
        height_ = 640;
        screen_ = "800x700x24";
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        home_ = std::make_unique<homescene::HomeSceneHarness>(*engine_);
    }
    void TearDown() override {
        home_.reset();
        opened_.reset();
        WindowFixture::TearDown();
    }
    void Open(std::int32_t stars) {
        opened_ = std::make_unique<homestory::StoryOpened>(story_, stars);
        home_->OpenHome();
        if (HasFatalFailure()) return;
        home_->RunFor(0.6);
    }
    engine::Vector3 At(const char* name) {
        auto* object = home_->Find(name);
        EXPECT_TRUE(object) << name;
        return object ? ArtCore::WorldSpace::Position(object->GetTransform()) : engine::Vector3{};
    }
    static int Channel(std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }
    static bool Red(std::uint32_t rgb) {
        return Channel(rgb, 16) > 180 && Channel(rgb, 8) < 90 && Channel(rgb, 0) < 90;
    }
    static bool Green(std::uint32_t rgb) {
        return Channel(rgb, 8) > 130 && Channel(rgb, 8) > Channel(rgb, 16) + 50 &&
               Channel(rgb, 8) > Channel(rgb, 0) + 50;
    }
    static bool Gold(std::uint32_t rgb) {
        return Channel(rgb, 16) > 200 && Channel(rgb, 8) > 150 && Channel(rgb, 0) < 110;
    }
    template <class Test>
    static int Around(const Shot& shot, engine::Vector3 at, int reach, Test test) {
        int n = 0;
        for (int dx = -reach; dx <= reach; ++dx)
            for (int dy = -reach; dy <= reach; ++dy)
                n += test(shot.At(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy)) ? 1 : 0;
        return n;
    }

    std::shared_ptr<homestory::StoryWithScene> story_ = std::make_shared<homestory::StoryWithScene>();
    std::unique_ptr<homestory::StoryOpened> opened_;
    std::unique_ptr<homescene::HomeSceneHarness> home_;
};

TEST_F(HomeStoryButtonWindowTest, TheRedPointAndTheScenesProgressAreDrawnOnTheButton) {
    if (IsSkipped() || HasFatalFailure()) return;
    Open(25);
    if (HasFatalFailure()) return;
    const Shot shot = Screenshot("home_story_button.png");

    EXPECT_GT(Around(shot, At("RedPoint"), 3, Red), 20) << "two build points are affordable";
    // Three of eight build points: gold over the first eighths of the bar, its dark ground after.
    const auto left = At("ProgressFg");
    const float width = 2 * (At("ProgressBg").x - left.x);
    ASSERT_GT(width, 10);
    const auto probe = [&](float share) {
        return shot.At(static_cast<int>(left.x + width * share), static_cast<int>(left.y));
    };
    EXPECT_TRUE(Gold(probe(0.15f))) << std::hex << probe(0.15f);
    EXPECT_TRUE(Gold(probe(0.3f))) << std::hex << probe(0.3f);
    EXPECT_FALSE(Gold(probe(0.55f))) << std::hex << probe(0.55f);
    EXPECT_FALSE(Gold(probe(0.85f))) << std::hex << probe(0.85f);
}

TEST_F(HomeStoryButtonWindowTest, ASceneToUnlockShowsTheNewBadgeInsteadOfTheRedPoint) {
    if (IsSkipped() || HasFatalFailure()) return;
    story_->needUnlock = true;
    Open(25);
    if (HasFatalFailure()) return;
    const Shot shot = Screenshot("home_story_button_new.png");

    EXPECT_GT(Around(shot, At("New"), 4, Green), 30) << "the badge of a new scene";
    EXPECT_EQ(Around(shot, At("RedPoint"), 3, Red), 0);
}

}  // namespace
