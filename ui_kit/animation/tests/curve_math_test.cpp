// The numbers behind the animations: the cubic-bezier timing function, the staged counter and
// the line-to-arc mapping.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ui_kit/animation/cubic_bezier_curve.h"
#include "ui_kit/animation/line_to_arc.h"
#include "ui_kit/animation/stage_number.h"

namespace {

using Corvane::AnimationScript::Helper::LineToArcHelper;
using Corvane::AnimationScript::Helper::StageNumber;
using Infrastructure::Animation::CubicBezier::CubicBezierCurve;

// One timing curve with its inner control points (x1, y1) and (x2, y2); the outer ones are fixed
// at (0, 0) and (1, 1). The name becomes part of the test's name, so it must be unique and made of
// letters and digits.
struct BezierCase {
    std::string name;
    double x1, y1, x2, y2;
    // The curve at x = 0.1, 0.25, 0.5, 0.75, 0.9 (bisection to machine precision).
    std::vector<double> expected;
};

class CubicBezierTest : public ::testing::TestWithParam<BezierCase> {};

// Checks that the three ways to evaluate a curve agree with the same reference numbers.
TEST_P(CubicBezierTest, MatchesReferenceValues) {
    const auto& c = GetParam();
    CubicBezierCurve curve(c.x1, c.y1, c.x2, c.y2);
    auto ease = curve.GetEaseFunction();
    const double xs[] = {0.1, 0.25, 0.5, 0.75, 0.9};
    // The loop runs over the expected values, so a case may list fewer than five but not more: a
    // sixth would read past the end of xs.
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        EXPECT_NEAR(curve.BezierEasing(xs[i]), c.expected[i], 1e-6) << xs[i];
        EXPECT_NEAR(ease(xs[i]), c.expected[i], 1e-6) << xs[i];
        // This form takes a time and a duration. Doubling x over a duration of 2 gives the same
        // progress, so the same result is due.
        EXPECT_NEAR(curve.CustomCurve(static_cast<float>(xs[i] * 2), 2, 0, 0), c.expected[i], 1e-6);
    }
    // Outside 0..1 the value passes through.
    EXPECT_EQ(curve.BezierEasing(-0.2), -0.2);
    EXPECT_EQ(curve.BezierEasing(1.3), 1.3);
}

// The easeInOut row can be checked by eye: its control points are symmetric, so values at x and 1
// - x add up to 1, as 0.1292 and 0.8708 do, and the middle is exactly 0.5.
INSTANTIATE_TEST_SUITE_P(
    Curves, CubicBezierTest,
    ::testing::Values(
        BezierCase{"ease",
                   0.25,
                   0.1,
                   0.25,
                   1,
                   {0.094796305716, 0.408510591355, 0.802403387585, 0.960458978349, 0.994316477485}},
        BezierCase{"easeInOut",
                   0.42,
                   0,
                   0.58,
                   1,
                   {0.019722453548, 0.129161931047, 0.5, 0.870838068953, 0.980277546452}},
        BezierCase{"custom",
                   0.4,
                   0,
                   0.2,
                   1,
                   {0.025863014891, 0.236587360468, 0.775561311116, 0.959367736739, 0.994353928737}},
        BezierCase{"goldenTreasureBar",
                   0.5,
                   1,
                   0.89,
                   1,
                   {0.189687759167, 0.436270618883, 0.748734757589, 0.938847491881, 0.991669423347}}),
    [](const auto& info) { return info.param.name; });

TEST(CubicBezierCurveTest, PointsNearTheDiagonalAreTheIdentity) {
    EXPECT_TRUE(CubicBezierCurve().IsLinear());
    CubicBezierCurve nearly(0.25, 0.25, 0.75, 0.755);
    EXPECT_TRUE(nearly.IsLinear());
    EXPECT_EQ(nearly.Evaluate(0.3), 0.3);
    EXPECT_FALSE(CubicBezierCurve(0.25, 0.25, 0.75, 0.77).IsLinear());
}

// A count from start to end in `stage` steps. `steps` has one entry per stage, `next` one more.
struct StageCase {
    int start, end, stage;
    std::vector<int> steps;
    std::vector<int> next;  // GetNextStateNum, one past the last stage
};

class StageNumberTest : public ::testing::TestWithParam<StageCase> {};

// The steps follow the running total cut towards zero, so no remainder is lost. From 5 to 15 in
// four stages the totals 2.5, 5, 7.5 and 10 become 2, 5, 7 and 10, which gives steps of 2, 3, 2
// and 3.
TEST_P(StageNumberTest, IncrementsAddUpExactly) {
    const auto& c = GetParam();
    StageNumber counter(c.start, c.end, c.stage);
    std::vector<int> steps;
    // One call more than there are stages, to show that a finished counter adds nothing.
    for (int i = 0; i <= c.stage; ++i) steps.push_back(counter.GetCurStageStep());
    auto expected = c.steps;
    expected.push_back(0);  // used up
    EXPECT_EQ(steps, expected);

    // A fresh counter, so the steps taken above cannot shift the totals read here.
    StageNumber stages(c.start, c.end, c.stage);
    EXPECT_EQ(stages.GetNowStageNum(), c.start);
    std::vector<int> next;
    for (int i = 0; i <= c.stage; ++i) next.push_back(stages.GetNextStateNum());
    EXPECT_EQ(next, c.next);
}

INSTANTIATE_TEST_SUITE_P(Ranges, StageNumberTest,
                         ::testing::Values(StageCase{0, 10, 3, {3, 3, 4}, {3, 6, 10, 10}},
                                           StageCase{0, -10, 3, {-3, -3, -4}, {-3, -6, -10, -10}},
                                           StageCase{5, 15, 4, {2, 3, 2, 3}, {7, 10, 12, 15, 15}},
                                           StageCase{7, 7, 2, {0, 0}, {7, 7, 7}}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// With zero stages there is nothing to divide the distance by: the count stays at 3 and never
// jumps to the end, 9.
TEST(StageNumberTest, NoStagesStayAtTheStart) {
    StageNumber none(3, 9, 0);
    EXPECT_TRUE(none.StepArray().empty());
    EXPECT_EQ(none.GetNextStateNum(), 3);
    EXPECT_EQ(none.GetCurStageStep(), 0);
}

// The expected points are rounded to four decimals and the mapped ones are floats, so 1e-3 is the
// tolerance.
void ExpectPoint(engine::ui::Vector2 p, double x, double y) {
    EXPECT_NEAR(p.x, x, 1e-3);
    EXPECT_NEAR(p.y, y, 1e-3);
}

// The segment is 100 long and the radius 50, so the arc spans 2 radians, one on each side of the
// top. Its ends are at x = ±50 sin 1 = ±42.0735 and y = 50 cos 1 - 50 = -22.9849.
TEST(LineToArcHelperTest, BendsASegmentOntoAMinorArc) {
    LineToArcHelper arc({-50, 0}, {50, 0}, {0, -50}, {0, 0});
    EXPECT_DOUBLE_EQ(arc.Radius, 50);
    EXPECT_NEAR(arc.ArcPointA.real(), 42.0735, 1e-4);
    EXPECT_NEAR(arc.ArcPointA.imag(), -22.9849, 1e-4);
    EXPECT_NEAR(arc.ArcPointB.real(), -42.0735, 1e-4);
    EXPECT_FALSE(arc.IsMajorArc);
    EXPECT_NEAR(arc.N.real(), 0, 1e-9);
    // N is the point of the circle opposite the touching point. Inversion about it swaps the arc
    // and its chord, and the squared radius is 100 times the 77.015 from N to the chord.
    EXPECT_NEAR(arc.N.imag(), -100, 1e-9);
    EXPECT_NEAR(arc.InversionCircleRadius, 87.7583, 1e-4);
    ExpectPoint(arc.MapLinePoint({0, 0}), 0, 0);
    ExpectPoint(arc.MapLinePoint({50, 0}), 42.0735, -22.9849);
    ExpectPoint(arc.MapLinePoint({-50, 0}), -42.0735, -22.9849);
    // The point is first scaled onto the chord, at x = 21.04, and then carried out from N onto the
    // circle. That is not an equal share of the arc, which would give x = 23.97.
    ExpectPoint(arc.MapLinePoint({25, 0}), 25.4186, -6.9431);
}

// Half the circle is 157.08 long and the segment 200, so the arc spans 4 radians. Its ends pass
// below the centre, at 50 cos 2 - 50 = -70.8073.
TEST(LineToArcHelperTest, ASegmentLongerThanHalfTheCircleTakesTheMajorArc) {
    LineToArcHelper arc({-100, 0}, {100, 0}, {0, -50}, {0, 0});
    EXPECT_TRUE(arc.IsMajorArc);
    EXPECT_NEAR(arc.N.imag(), -100, 1e-9);
    ExpectPoint(arc.MapLinePoint({-100, 0}), -45.4649, -70.8073);
    ExpectPoint(arc.MapLinePoint({100, 0}), 45.4649, -70.8073);
    ExpectPoint(arc.MapLinePoint({0, 0}), 0, 0);
}

TEST(LineToArcHelperTest, GivenArcEndsFindTheCentreOnTheRight) {
    // The centre is sqrt(50² - 30²) = 40 away from the chord. Going from the first end to the
    // second, right is downwards, hence -40.
    const auto centre = LineToArcHelper::CalculateCircleCenter({-30, 0}, {30, 0}, 50);
    EXPECT_NEAR(centre.real(), 0, 1e-9);
    EXPECT_NEAR(centre.imag(), -40, 1e-9);
    LineToArcHelper arc({-40, 0}, {40, 0}, {-30, 0}, {30, 0}, 50, false);
    // The ends land crosswise on the given arc ends.
    ExpectPoint(arc.MapLinePoint({-40, 0}), 30, 0);
    ExpectPoint(arc.MapLinePoint({40, 0}), -30, 0);
    const auto mid = arc.MapLinePoint({0, 0});
    // Adding 40 measures from the centre at (0, -40): the middle of the segment must lie on the
    // circle too.
    EXPECT_NEAR(std::hypot(mid.x, mid.y + 40), 50, 1e-3);
}

}  // namespace
