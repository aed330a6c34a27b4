// The boat of a result: the count and the sail take the rank's share of the full run, the boat
// stops where the rating leaves it, the prize of the rank alone shows, and the step itself ends
// at once.
#include "activities/races/water_race/water_race_role_animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/platform/coroutine_util.h"
#include "engine/tests/test_support.h"
#include "engine/ui/text.h"
#include "engine/ui/tween/tween.h"

namespace {

using Corvane::Activity::Systems::WaterRace::WaterRaceRoleAnimation;
using Infrastructure::Animation::DoTween::DoTweenAnimation;

// A power of two, so frame times add up without rounding and a test can count frames exactly.
constexpr double kDt = 1.0 / 64;

class WaterRaceRoleAnimationTest : public engine::testing::EngineTest {
protected:
    // Tweens and coroutines are kept outside the test objects, so a boat still sailing when a test
    // ends is dropped here, before the next test starts.
    ~WaterRaceRoleAnimationTest() override {
        engine::tween::Tweens::Clear();
        QxFramework::CoroutineUtil::ResetForTests();
    }
    // Rounds to whole frames: 1.2 s is 76.8 frames and runs 77, while `kDt` itself runs exactly
    // one.
    void Run(double seconds) { engine.RunFrames(static_cast<int>(seconds / kDt + 0.5), kDt); }

    // A boat on a 600-unit course, its counter, and prizes for ranks 1 to 3.
    WaterRaceRoleAnimation* Make(std::int32_t rank, std::int32_t rating) {
        auto* root = engine::GameObject::Create("Result");
        auto* step = root->AddComponent<WaterRaceRoleAnimation>();
        step->rank = rank;
        step->rating = rating;
        auto* boat = engine::GameObject::Create("Boat", root);
        auto* tween = boat->AddComponent<DoTweenAnimation>();
        tween->endValueV3 = {600, 0, 0};
        // Linear, so distance follows time: 2 s of the 6 s run is 200 of the 600 units.
        tween->easeType = engine::tween::Ease::Linear;
        step->yacht = engine::Ref<DoTweenAnimation>(tween);
        step->yachtText.emplace_back(
            engine::GameObject::Create("Count", root)->AddComponent<engine::ui::Text>());
        auto* prize = engine::GameObject::Create("Prize", root);
        // Creation order matters: child 0 is the prize of rank 1, which the prize test relies on.
        for (int i = 0; i < 3; ++i) engine::GameObject::Create("Prize" + std::to_string(i + 1), prize);
        step->prize = engine::Ref<engine::GameObject>(prize);
        // Follows the latest `Make`; boats of earlier calls stay in the scene but `BoatX` no
        // longer reads them.
        boat_ = boat;
        return step;
    }
    float BoatX() const { return boat_->GetTransform()->localPosition.x; }

    engine::GameObject* boat_ = nullptr;
};

TEST_F(WaterRaceRoleAnimationTest, TheRankSetsTheRunAndTheRatingItsShare) {
    struct Case {
        std::int32_t rank, rating;
        float fullRun, duration, step;
    };
    // The duration is the full run times rating / 15, and the count step is the duration over
    // rating + 1. For rank 5 with rating 15 that is 6 / 16 = 0.375; with rating 5 it is 6 * 5 / 15
    // = 2 s and 2 / 6. The extra one in the divisor also keeps rating 0 from dividing by zero.
    const Case cases[] = {{5, 15, 6.0f, 6.0f, 0.375f},
                          {1, 15, 4.8f, 4.8f, 0.3f},
                          {3, 15, 5.4f, 5.4f, 0.3375f},
                          {5, 5, 6.0f, 2.0f, 2.0f / 6},
                          {1, 0, 4.8f, 0.0f, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rank) + "/" + std::to_string(c.rating));
        auto* step = Make(c.rank, c.rating);
        EXPECT_NEAR(step->FullRun(), c.fullRun, 1e-5);
        EXPECT_NEAR(step->Duration(), c.duration, 1e-5);
        EXPECT_NEAR(step->CountStep(), c.step, 1e-5);
    }
}

TEST_F(WaterRaceRoleAnimationTest, TheCountRunsToTheRatingWhileTheBoatSailsAndStopsAtItsShare) {
    auto* step = Make(5, 5);  // 2 s of a 6 s course: a third of it
    bool ended = false;
    step->OnEnd = [&ended] { ended = true; };
    QxFramework::CoroutineUtil::StartCoroutine(step->Play());
    Run(kDt);
    EXPECT_TRUE(ended) << "the step ends at once; the count and the boat go on";
    EXPECT_EQ(step->yachtText[0]->GetText(), "0");
    // 78 frames, about 1.22 s, have now passed: counts fell at 1/3, 2/3 and 1 s, and the fourth is
    // due at 1.33 s.
    Run(1.2);
    EXPECT_EQ(step->yachtText[0]->GetText(), "3") << "one count every 1/3 s";
    EXPECT_GT(BoatX(), 50.0f);
    // Brings the total to about 2.52 s, past the 2 s sail. The 10 units allowed below are a tenth
    // of a second at 100 units per second.
    Run(1.3);
    EXPECT_EQ(step->yachtText[0]->GetText(), "5");
    const float stopped = BoatX();
    EXPECT_NEAR(stopped, 200.0f, 10.0f) << "a third of the course";
    // Takes the clock beyond the full 6 s, when a boat that had not been stopped would stand at
    // 600.
    Run(5.0);
    EXPECT_EQ(BoatX(), stopped) << "the boat stays where its rating leaves it";
}

TEST_F(WaterRaceRoleAnimationTest, OnlyThePrizeOfTheRankShows) {
    // Rank 4 matches no child, so all three prizes must be hidden.
    for (std::int32_t rank : {1, 2, 3, 4}) {
        SCOPED_TRACE(rank);
        auto* step = Make(rank, 1);
        step->Reset();
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(step->prize->Child(i)->ActiveSelf(), rank == static_cast<std::int32_t>(i) + 1);
    }
}

}  // namespace
