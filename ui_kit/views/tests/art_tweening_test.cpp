// The toolkit's linear interpolation routines.
#include "ui_kit/views/art_tweening.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "ui_kit/views/art_view.h"

namespace {

using ArtCore::ArtTweening;

// Runs the scale, position, value and fade routines in fixed time steps on a host view and checks
// the values they write. The points of interest are the ends: a routine must land exactly on its
// target, cope with a duration of zero, keep its current value when stopped, and finish by itself
// when its target is destroyed. The helper drives a routine to its end under a frame limit, while
// tests that need the values in between step the engine themselves.
class ArtTweeningTest : public ::testing::Test {
protected:
    // Runs a routine on a host, a frame of `dt` at a time, until it ends.
    void RunToEnd(engine::Routine routine, double dt = 0.05) {
        auto handle = host->StartRoutine(std::move(routine));
        // The limit of 100 frames turns a routine that does not end into a failed assertion
        // instead of a hang.
        for (int i = 0; i < 100 && handle.Running(); ++i) engine.RunFrames(1, dt);
        ASSERT_FALSE(handle.Running());
    }

    engine::Engine engine;
    ArtCore::ArtView* host = engine::GameObject::Create("host")->AddComponent<ArtCore::ArtView>();
};

TEST_F(ArtTweeningTest, ScaleSetsOneValuePerFrameThenTheEndExactly) {
    auto* transform = engine::GameObject::Create("t")->GetTransform();
    std::vector<float> seen;
    int updates = 0;
    engine.RunFrames(1, 0.05);
    // Steps of 0.05 s: 0.05, 0.10, 0.15 (clamped to the end), then the exact end.
    RunToEnd(ArtTweening::ArtScale(transform, {0.95f, 0.95f, 1}, 0.12f, [&] {
        ++updates;
        seen.push_back(transform->localScale.x);
    }));
    // The closing write of the exact end does not call the callback, so three steps give three
    // updates.
    EXPECT_EQ(updates, 3);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_GT(seen[0], seen[1]);
    EXPECT_FLOAT_EQ(seen[2], 0.95f);
    EXPECT_EQ(transform->localScale.x, 0.95f);
    EXPECT_EQ(transform->localScale.z, 1.0f);
}

TEST_F(ArtTweeningTest, StoppingMidwayKeepsTheIntermediateValue) {
    auto* view = engine::GameObject::Create("v")->AddComponent<ArtCore::ArtView>();
    auto* transform = view->GetTransform();
    view->StartAnimation(ArtTweening::ArtPosition(transform, {10, 0, 0}, 1.0f), "move");
    engine.RunFrames(3, 0.1);
    view->StopAnimation("move");
    const float x = transform->localPosition.x;
    // Two more seconds exceed the whole duration of one, so a routine still running would have
    // reached 10.
    engine.RunFrames(20, 0.1);
    EXPECT_GT(x, 0.0f);
    EXPECT_LT(x, 10.0f);
    EXPECT_EQ(transform->localPosition.x, x);
}

TEST_F(ArtTweeningTest, ValueOfZeroDurationCallsOnceWithTheEnd) {
    std::vector<float> values;
    RunToEnd(ArtTweening::ArtValue([&](float v) { values.push_back(v); }, 3, 7, 0));
    // The start value 3 is not reported, and the zero duration is not divided by.
    EXPECT_EQ(values, (std::vector<float>{7}));
}

TEST_F(ArtTweeningTest, FadeRunsFromTheCurrentAlphaAndKeepsTheColour) {
    auto* image = engine::ui::RectTransform::Create("i")->GetGameObject()->AddComponent<engine::ui::Image>();
    image->SetColor({0.2f, 0.4f, 0.6f, 0});
    std::vector<float> alphas;
    auto handle = host->StartRoutine(ArtTweening::ArtFade(image, 0.8f, 0.35f));
    // Samples before each frame, which the helper cannot do, to show that alpha rises from its
    // current 0.
    while (handle.Running()) {
        alphas.push_back(image->GetColor().a);
        engine.RunFrames(1, 0.1);
    }
    EXPECT_EQ(image->GetColor().a, 0.8f);
    EXPECT_EQ(image->GetColor().g, 0.4f);
    ASSERT_GE(alphas.size(), 3u);
    EXPECT_LT(alphas.front(), alphas.back());

    // A target destroyed midway ends the routine without touching it.
    auto again = host->StartRoutine(ArtTweening::ArtFade(image, 0.0f, 1.0f));
    engine::Object::Destroy(image->GetGameObject());
    engine.RunFrames(2);
    EXPECT_FALSE(again.Running());
}

}  // namespace
