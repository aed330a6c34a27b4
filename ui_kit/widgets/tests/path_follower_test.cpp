// Path fitting and the path followers: the authored path lands exactly on the actual start and
// end, keeps its shape, and the followers replay it by their clocks.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/anim/animator_controller.h"
#include "testing/temp_dir.h"
#include "ui_kit/widgets/path/art_path_anim_followers.h"
#include "ui_kit/widgets/path/path_fit.h"
#include "ui_kit/widgets/world_space.h"

namespace ArtCore {
namespace {

using engine::Vector3;
using engine::anim::AnimationClip;
using engine::anim::AnimationCurve;

// Each component is checked on its own, so the tolerance is a bound per axis and not on the
// distance. A miss is not fatal, and the test goes on to its later checks.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct FitCase {
    const char* name;
    Vector3 p0, p1, start, end;
    Vector3 probe, placed;  // a path point and where it must go
    // gtest finds this friend through the argument's type and prints a case by its name.
    friend void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }
};

class PathFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(PathFitTest, TheAuthoredEndsLandOnTheActualOnesAndTheShapeFollows) {
    const FitCase& c = GetParam();
    // The last argument is the shortest span that is still turned and stretched. CloseEndsOnlyMove
    // has a span of 0.005, below 0.01, so its path is only shifted.
    const PathMatrix m = PathMatrix::Fit(c.p0, c.p1, c.start, c.end, 0.01f);
    ExpectNear(m.Place(c.p0, c.p0), c.start, 1e-5f);
    ExpectNear(m.Place(c.probe, c.p0), c.placed);
    const float span = PathMath::Magnitude(PathMath::operator-(c.end, c.start));
    // A path that is only shifted keeps its own length, so its last point misses the actual end:
    // in the close case (1, 0, 0) goes to (6, 5, 0) while the end is (5.005, 5, 0).
    if (span >= 0.01f) ExpectNear(m.Place(c.p1, c.p0), c.end, 1e-5f);
}

// In the first case the probe (0.5, 0.2) turned a quarter left is (-0.2, 0.5), four times that is
// (-0.8, 2), and from the start (5, 5) it reaches (4.2, 7). In the half turn a length of 2 becomes
// 4, so (1, 1) goes to (-2, -2). In the last case the probe is halfway along z and lands halfway
// to 3 on y.
INSTANTIATE_TEST_SUITE_P(
    Fits, PathFitTest,
    ::testing::Values(
        // An arc from (0,0,0) to (1,0,0) rising in the middle, turned up and stretched four times.
        FitCase{
            "TurnedAndStretched", {0, 0, 0}, {1, 0, 0}, {5, 5, 0}, {5, 9, 0}, {0.5f, 0.2f, 0}, {4.2f, 7, 0}},
        FitCase{"CloseEndsOnlyMove", {0, 0, 0}, {1, 0, 0}, {5, 5, 0}, {5.005f, 5, 0}, {1, 0, 0}, {6, 5, 0}},
        FitCase{"BackwardsIsHalfATurn", {0, 0, 0}, {2, 0, 0}, {0, 0, 0}, {-4, 0, 0}, {1, 1, 0}, {-2, -2, 0}},
        FitCase{"AnyDirectionInSpace", {1, 1, 1}, {1, 1, 3}, {0, 0, 0}, {0, 3, 0}, {1, 1, 2}, {0, 1.5f, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// x from 0 to 1 over a second, y rising to 0.5 halfway and back.
std::shared_ptr<AnimationClip> ArcClip() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Arc";
    clip->length = 1;
    clip->curves.push_back({"m_LocalPosition.x", AnimationCurve::Linear(0, 0, 1, 1)});
    // The values and slopes are those of y = 2t(1 - t): it leaves 0 with slope 2, is flat at its
    // top of 0.5 and comes back to 0 with slope -2.
    clip->curves.push_back(
        {"m_LocalPosition.y", AnimationCurve({{0, 0, 2, 2}, {0.5f, 0.5f, 0, 0}, {1, 0, -2, -2}})});
    return clip;
}

class FollowerTest : public ::testing::Test {
protected:
    ArtPathAnimProvider* Provider() {
        auto* provider = engine::GameObject::Create("path")->AddComponent<ArtPathAnimProvider>();
        provider->animationClip = ArcClip();
        return provider;
    }
    // gtest builds a new fixture, and so a new engine, for every test. The flight test reads the
    // game time as the time since take-off, so it needs a clock that starts from zero.
    engine::Engine engine;
};

TEST_F(FollowerTest, AFollowerFliesTheArcOntoItsEndAndReportsStartAndEndOnce) {
    auto* provider = Provider();
    auto* go = engine::GameObject::Create("coin");
    // The object stays inactive while the provider, the end and the listeners are set, because
    // activating it below is what starts the flight; there is no call to Play for the first one.
    go->SetActive(false);
    go->GetTransform()->localPosition = {5, 5, 0};
    auto* follower = go->AddComponent<ArtPathAnimFollower>();
    follower->Provider = provider;
    auto* end = engine::GameObject::Create("counter");
    end->GetTransform()->localPosition = {5, 9, 0};
    follower->endObject = end;
    int starts = 0, ends = 0;
    follower->onStart.push_back([&] { ++starts; });
    follower->onEnd.push_back([&] { ++ends; });
    go->SetActive(true);

    // The game time is a sum of frame steps and may stop a rounding error short of 0.5; the margin
    // keeps that from costing one more frame.
    engine.RunUntil([&] { return engine::Time::GameTime() >= 0.5 - 1e-6; });
    const float t = static_cast<float>(engine::Time::GameTime()) - 1.0f / 60;  // placed before the step
    const Vector3 at = WorldSpace::Position(go->GetTransform());
    const Vector3 arc = provider->GetPathPointByTime(t);
    // The path runs along x for a length of 1 and the flight goes up y for 4, a quarter turn left
    // and a stretch of four: (x, y) becomes (5 - 4y, 5 + 4x). Just before halfway, x near 0.48 and
    // y near 0.5 give about (3, 6.9).
    ExpectNear(at, {5 - 4 * arc.y, 5 + 4 * arc.x, 0}, 1e-3f);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 0);
    // Sixty more frames take the clock to about 1.5 seconds, past the one-second clip, so a second
    // start or end would show in the counters.
    engine.RunFrames(60);
    ExpectNear(WorldSpace::Position(go->GetTransform()), {5, 9, 0}, 1e-5f);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(follower->Playing());

    // Without an end object it goes to EndPosition.
    follower->endObject = nullptr;
    follower->EndPosition = {-3, 5, 0};
    go->GetTransform()->localPosition = {5, 5, 0};
    // Play flies again after a finished flight. The listeners are still attached, so both counters
    // go to 2, and 70 frames leave ten to spare over the second that the clip lasts.
    follower->Play();
    engine.RunFrames(70);
    ExpectNear(WorldSpace::Position(go->GetTransform()), {-3, 5, 0}, 1e-5f);
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(ends, 2);
}

TEST_F(FollowerTest, TheSamplingCacheStaysBoundedAndAnswersTheSame) {
    auto* provider = Provider();
    const Vector3 early = provider->GetPathPointByTime(0.25f);
    // These are 3000 different times from 0 to just under 0.9, all within the clip. They pass 0.25
    // between 0.2499 and 0.2502 without asking for it again.
    for (int i = 0; i < 3000; ++i) provider->GetPathPointByTime(static_cast<float>(i) * 0.0003f);
    EXPECT_LE(provider->Sampler().CachedCount(), PathSampler::MaxCachedTimes);
    // The comparison is exact: the answer has to be the same whether it is still cached or worked
    // out anew.
    EXPECT_EQ(provider->GetPathPointByTime(0.25f), early);
}

// An item child playing a one-second clip that moves its x from 0 to 1 (y stays).
class AnimatedItemTest : public FollowerTest {
protected:
    void SetUp() override {
        // The clip is written before the controller that names it is parsed against the same
        // directory. It does not loop, which gives both follower tests an end to run to.
        dir.Write("Fly.clip.json", R"({"name": "Fly", "length": 1, "loop": false, "curves": [
            {"property": "m_LocalPosition.x", "keys": [{"time": 0, "value": 0, "inTangent": 1, "outTangent": 1},
                                                        {"time": 1, "value": 1, "inTangent": 1, "outTangent": 1}]}]})");
        controller = engine::anim::AnimatorController::Parse(
            R"({"name": "Fly", "layers": [{"name": "Base Layer", "defaultState": "Fly",
                "states": [{"name": "Fly", "clip": "Fly.clip.json"}]}]})",
            "Fly.controller", dir.Path());
    }
    engine::anim::Animator* Item(engine::GameObject* parent) {
        auto* item = engine::GameObject::Create("item", parent);
        auto* animator = item->AddComponent<engine::anim::Animator>();
        animator->SetController(controller);
        return animator;
    }
    // Declared before the controller, so the directory is made first and destroyed after it.
    corvane::testing::TempDir dir;
    std::shared_ptr<const engine::anim::AnimatorController> controller;
};

TEST_F(AnimatedItemTest, TheThirdFollowerTracksTheClipAxisAndTimesTheOthersByMoveProp) {
    auto* space = engine::GameObject::Create("space");
    auto* followerGo = engine::GameObject::Create("follower", space);
    auto* follower = followerGo->AddComponent<ArtPathAnimFollowerV3>();
    auto* animator = Item(followerGo);
    follower->itemAnimator = animator;
    follower->targetObject = animator->GetTransform();
    follower->startLocalPosition = {0, 0, 0};
    follower->endLocalPosition = {1, 0, 0};
    // The x axis, on which the clip moves, follows the animation for its full length; the other
    // axes have to arrive at this share of it.
    follower->moveProp = 0.5f;
    auto* start = engine::GameObject::Create("start");
    start->GetTransform()->localPosition = {10, 20, 0};
    auto* end = engine::GameObject::Create("end");
    end->GetTransform()->localPosition = {30, 60, 0};
    follower->SetStartAndEndGameObject(start, end);

    // These record that both checks on y really ran, since a loop that never reached their ranges
    // would otherwise pass.
    bool checkedEarly = false, checkedLate = false;
    // Eighty frames of 1/64 second are 1.25 seconds, longer than the clip, so the loop ends even
    // if the follower never stops itself.
    for (int frame = 0; frame < 80 && follower->Enabled(); ++frame) {
        // 1/64 is exact in binary, so the frame steps add up to the clip's length without
        // rounding.
        engine.Tick(1.0 / 64);
        if (!follower->Enabled()) break;
        const float n = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
        const Vector3 item = WorldSpace::Position(animator->GetTransform());
        EXPECT_NEAR(item.x, 10 + 20 * n, 1e-3f) << "the clip's axis runs from start to end with the child";
        if (n > 0.2f && n < 0.3f) {
            // At n = 0.25 the item is a quarter of the way on x, at 15, but already halfway on y,
            // at 20 + 40 * 0.5 = 40.
            EXPECT_NEAR(item.y, 20 + 40 * (n / 0.5f), 1e-3f);
            checkedEarly = true;
        }
        if (n >= 0.5f) {
            EXPECT_FLOAT_EQ(item.y, 60) << "the timed axis arrives halfway and holds";
            checkedLate = true;
        }
    }
    EXPECT_TRUE(checkedEarly && checkedLate);
    EXPECT_FALSE(follower->Enabled()) << "it stops itself when the animation ends";
}

TEST_F(AnimatedItemTest, TheSecondFollowerPutsTheAnimatedItemOnTheStartAndBringsItToTheEnd) {
    auto* followerGo = engine::GameObject::Create("follower");
    auto* follower = followerGo->AddComponent<ArtPathAnimFollowerV2>();
    auto* animator = Item(followerGo);
    follower->itemAnimator = animator;
    // The path is taken from the same clip that the animator plays, so the fitted path and the
    // item's own movement agree.
    follower->moveAnimationClip = controller->layers.at(0).states.at(0).clip;
    auto* start = engine::GameObject::Create("start");
    start->GetTransform()->localPosition = {10, 20, 0};
    auto* end = engine::GameObject::Create("end");
    end->GetTransform()->localPosition = {30, 60, 0};
    follower->startObject = start;
    follower->endObject = end;
    // One frame's step along the fitted line, whichever way the clip is turned.
    const float step = PathMath::Magnitude({20, 40, 0}) / 64 + 1e-3f;
    engine.Tick(1.0 / 64);
    // The line from start to end is about 44.7 long, so one frame of 1/64 second allows about 0.7
    // on each axis. The item has already been through one tick here.
    ExpectNear(WorldSpace::Position(animator->GetTransform()), {10, 20, 0}, step);
    Vector3 last{};
    // There is no frame limit: the loop relies on the animator reaching the end of its clip. After
    // it, last holds the position from the final tick.
    while (animator->GetCurrentAnimatorStateInfo(0).normalizedTime < 1 - 1e-6f) {
        engine.Tick(1.0 / 64);
        last = WorldSpace::Position(animator->GetTransform());
    }
    // The last placed frame is one frame short of the clip's end.
    ExpectNear(last, {30, 60, 0}, step);
}

}  // namespace
}  // namespace ArtCore
