// Curve moves: the resampled bezier chain, the path step, the quadratic and parabola moves and
// random points in a square.
#include "ui_kit/animation/bezier_path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/random.h"
#include "ui_kit/animation/art_view_animation.h"
#include "ui_kit/animation/tests/animation_fixture.h"
#include "ui_kit/animation/transform_space.h"

namespace {

using namespace Corvane::AnimationScript;
using namespace Corvane::AnimationScript::Curve;
using animation_testing::kDt;

// Fixture for the curve tests. Its ticks are 1/64 s, so a move of 0.5 s takes 32 of them.
class BezierPathTest : public animation_testing::AnimationTest {
protected:
    // A controller whose children sit on the x axis 10 apart (one segment per three after the
    // first).
    BezierPathController* Controller(int children, engine::GameObject* parent = nullptr) {
        // Four children stand at x = 0, 10, 20 and 30. Neighbouring segments share a child, so n
        // children hold (n - 1) / 3 whole segments.
        auto* go = engine::GameObject::Create("path", parent);
        for (int i = 0; i < children; ++i)
            engine::GameObject::Create("p" + std::to_string(i), go)->GetTransform()->localPosition = {
                10.0f * static_cast<float>(i), 0, 0};
        auto* path = go->AddComponent<BezierPathController>();
        // Ten steps give eleven points per segment, both ends included. The expected sizes in the
        // chain cases rest on this number.
        path->segmentsPerCurve = 10;
        return path;
    }
};

// A child count and the number of raw points it must yield, before near or doubled points are
// dropped.
struct ChainCase {
    int children;
    std::size_t sampled;
};

class BezierChainTest : public BezierPathTest, public ::testing::WithParamInterface<ChainCase> {};

// Seven children make two segments of 11 points, 22 in all. The fourth child ends one segment and
// starts the next, so it is sampled twice and 21 points remain after resampling.
TEST_P(BezierChainTest, SamplesFullSegmentsOnly) {
    auto* path = Controller(GetParam().children);
    path->ResetPoints();
    EXPECT_EQ(path->Points().size(), GetParam().sampled);
    // With no minimum spacing every new point is kept, the doubled joints are not.
    const std::size_t joints = GetParam().sampled ? GetParam().sampled / 11 - 1 : 0;
    // The test for zero also guards the joint count: these are unsigned numbers, and 0 / 11 - 1
    // would wrap to a huge value.
    EXPECT_EQ(path->ballPointList.size(), GetParam().sampled ? GetParam().sampled - joints : 0);
    // The control points list every child, including those left over after the last full segment.
    EXPECT_EQ(path->controlPointList.size(), static_cast<std::size_t>(GetParam().children));
}

// Three children are one short of a segment and give nothing. Eight and nine leave one or two
// spare children, which add no points until the tenth completes a third segment.
INSTANTIATE_TEST_SUITE_P(Children, BezierChainTest,
                         ::testing::Values(ChainCase{3, 0}, ChainCase{4, 11}, ChainCase{7, 22},
                                           ChainCase{8, 22}, ChainCase{9, 22}, ChainCase{10, 33}),
                         [](const auto& info) { return std::to_string(info.param.children) + "children"; });

// Evenly spaced control points make x = 30t, so the samples lie 3 apart. The first one past 25 is
// 27, and 30 is then only 3 away from it and is dropped.
TEST_F(BezierPathTest, ResamplingKeepsPointsMoreThanTheSpacingApart) {
    auto* path = Controller(4);
    path->ballDis = 25;
    path->ResetPoints();
    // 0..30 along x: kept at 0, then the first point past 25 away.
    ASSERT_EQ(path->ballPointList.size(), 2u);
    EXPECT_EQ(path->ballPointList[0], (engine::Vector3{0, 0, 0}));
    EXPECT_GT(path->ballPointList[1].x, 25);
    // At t = 0.5 the four weights are 1/8, 3/8, 3/8 and 1/8: x = 3.75 + 1.25 = 5 and y = 3.75 +
    // 3.75 = 7.5.
    const auto mid =
        BezierPathController::CalculateBezierPoint(0.5f, {0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0});
    EXPECT_FLOAT_EQ(mid.x, 5);
    EXPECT_FLOAT_EQ(mid.y, 7.5f);
}

// The mover and the path hang under different parents, so a step that copied local positions would
// end in the wrong place.
TEST_F(BezierPathTest, PathStepEndsOnTheLastControlPointInItsParentsSpace) {
    auto* parent = engine::GameObject::Create("parent");
    parent->GetTransform()->localPosition = {100, 0, 0};
    auto* path = Controller(4);
    path->GetTransform()->localPosition = {0, 50, 0};
    auto* mover = engine::GameObject::Create("mover", parent);
    auto* step = mover->AddComponent<AnimationScriptBezierPath>();
    step->controller = path;
    step->duration = 0.5f;
    Traced(step, "path");
    origin = Now();
    Start(step->Play());
    Run(1);
    EXPECT_EQ(trace.back(), "path end 32");
    // The last child is at 30 along a path raised by 50. Under a parent at x = 100 the mover's
    // local x has to become -70 to stand there.
    EXPECT_EQ(WorldPosition(mover->GetTransform()), (engine::Vector3{30, 50, 0}));
}

TEST_F(BezierPathTest, QuadraticMoveTakesItsPointsFromItsObjectsAtPlay) {
    auto* start = engine::GameObject::Create("start");
    auto* control = engine::GameObject::Create("control");
    auto* end = engine::GameObject::Create("end");
    start->GetTransform()->localPosition = {0, 0, 0};
    control->GetTransform()->localPosition = {50, 100, 0};
    end->GetTransform()->localPosition = {100, 0, 0};
    auto* coin = engine::GameObject::Create("coin");
    auto* step = coin->AddComponent<AnimationScriptMoveBezierCurves>();
    step->startGo = start;
    step->controlGo = control;
    step->endGo = end;
    step->duration = 0.5f;
    Start(step->Play());
    // No tick has run yet: starting the step alone already puts the coin on its first point.
    EXPECT_EQ(coin->GetTransform()->localPosition, (engine::Vector3{0, 0, 0}));
    Run(1);
    EXPECT_TRUE(step->IsCompleted);
    EXPECT_EQ(coin->GetTransform()->localPosition, (engine::Vector3{100, 0, 0}));
    // Here x = 100t, so x = 60 means the third of the five points is at t = 0.6, with y = 2 * 0.4
    // * 0.6 * 100 = 48. The points step by 0.2 and leave out the start.
    const auto path = AnimationScriptMoveBezierCurves::Bezier2Path({0, 0, 0}, {50, 100, 0}, {100, 0, 0});
    ASSERT_EQ(path.size(), 5u);
    EXPECT_FLOAT_EQ(path[2].x, 60);
    EXPECT_FLOAT_EQ(path[2].y, 48);
}

TEST_F(BezierPathTest, ParabolaRisesByItsHeightAtTheMiddle) {
    // The rise is 4 * height * t * (1 - t): 4 at t = 0.5, and 4 * 4 * 1.5 * -0.5 = -12 at t = 1.5.
    EXPECT_EQ(AnimationScriptMoveParabola::Parabola({0, 0, 0}, {10, 0, 0}, 4, 0.5f),
              (engine::Vector3{5, 4, 0}));
    // x is clamped, the rise is not.
    EXPECT_EQ(AnimationScriptMoveParabola::Parabola({0, 0, 0}, {10, 0, 0}, 4, 1.5f),
              (engine::Vector3{10, -12, 0}));

    auto* ball = engine::GameObject::Create("ball");
    auto* step = ball->AddComponent<AnimationScriptMoveParabola>();
    step->startPos = {0, 0, 0};
    step->endPos = {64, 0, 0};
    step->duration = 1;
    std::vector<float> heights;
    // Plays the whole move at one height and returns the highest y seen. The list is emptied
    // first, so an earlier, higher run cannot count; 70 ticks leave six to spare after the 64 of
    // the move.
    auto flat = [&](float height) {
        step->height = height;
        heights.clear();
        Start(step->Play());
        for (int i = 0; i < 70; ++i) {
            engine.Tick(kDt);
            heights.push_back(ball->GetTransform()->localPosition.y);
        }
        return *std::max_element(heights.begin(), heights.end());
    };
    // Without a named ease the curve (linear here) drives it: the top at half-way.
    EXPECT_NEAR(flat(8), 8, 0.01);
    EXPECT_EQ(ball->GetTransform()->localPosition, (engine::Vector3{64, 0, 0}));
    EXPECT_EQ(flat(0), 0);

    // With a climb of 10 the height 5 gives y = 10t + 20t(1 - t) = 30t - 20t², whose top is at t =
    // 0.75, the share passed in.
    step->endPos = {64, 10, 0};
    step->AutoSetHeight(0.75f);
    EXPECT_FLOAT_EQ(step->height, 5);
    // Between equal heights the top is at t = 0.5 whatever the height, so 0.75 cannot be met and
    // the earlier 5 has to survive.
    step->endPos = {64, 0, 0};
    step->AutoSetHeight(0.75f);  // equal heights: no height can be worked out
    EXPECT_FLOAT_EQ(step->height, 5);
}

// The object's scale is the full side length around its position: x is 10 ± 2 and y is 20 ± 1. The
// fixed seed makes each run draw the same points.
TEST_F(BezierPathTest, RandomPointsStayInTheScaledSquare) {
    engine::Random::InitState(7);
    auto* go = engine::GameObject::Create("area");
    go->GetTransform()->localPosition = {10, 20, 5};
    go->GetTransform()->localScale = {4, 2, 1};
    auto* square = go->AddComponent<RandomPositionSquare>();
    // The limits start on the wrong sides so that the first point replaces both.
    float minX = 100, maxX = -100;
    for (int i = 0; i < 200; ++i) {
        const auto p = square->GetRandomPosition();
        EXPECT_GE(p.x, 8);
        EXPECT_LE(p.x, 12);
        EXPECT_GE(p.y, 19);
        EXPECT_LE(p.y, 21);
        // The area itself stands at z = 5, yet its points are flat.
        EXPECT_EQ(p.z, 0);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
    }
    // Staying inside is not enough, since a constant centre would pass. Some points must reach the
    // outer quarter on either side.
    EXPECT_LT(minX, 9);
    EXPECT_GT(maxX, 11);
}

TEST_F(BezierPathTest, TheToolkitsQuadraticMovePlaysTheStoredPositions) {
    auto* coin = engine::GameObject::Create("coin");
    // The full name is needed: the unqualified one means the class of the other namespace, which
    // reads its objects when it is played.
    auto* move = coin->AddComponent<ArtView::Animation::Curve::AnimationScriptMoveBezierCurves>();
    move->startPos = {5, 5, 0};
    move->SetStartPosition({0, 0, 0});  // no start object: the stored start stays
    EXPECT_EQ(move->startPos, (engine::Vector3{5, 5, 0}));
    auto* target = engine::GameObject::Create("target");
    target->GetTransform()->localPosition = {80, 0, 0};
    move->endGo = target;
    move->SetEndPosition({0, 0, 0});  // zero: read from the end object
    EXPECT_EQ(move->endPos, (engine::Vector3{80, 0, 0}));
    auto* control = engine::GameObject::Create("control");
    move->controlGo = control;
    move->SetControlPosition({40, 60, 0});  // another vector moves the object
    EXPECT_EQ(control->GetTransform()->localPosition, (engine::Vector3{40, 60, 0}));
    // Moving the end object now changes nothing: the stored end is played.
    target->GetTransform()->localPosition = {-80, 0, 0};
    move->duration = 0.25f;
    // The setters have done their work by now. Playing uses what they stored, so the coin starts
    // at the kept {5, 5, 0} and not at the zero vector passed earlier.
    Start(move->Play());
    EXPECT_EQ(coin->GetTransform()->localPosition, (engine::Vector3{5, 5, 0}));
    Run(0.5);
    EXPECT_TRUE(move->IsCompleted);
    EXPECT_EQ(coin->GetTransform()->localPosition, (engine::Vector3{80, 0, 0}));
}

}  // namespace
