/*
 * Checks AnimationCurve::Evaluate and key editing against values that can be worked out by hand.
 * Small builders make curves with one special trait each, and a table pairs curves with a time and
 * the value expected there, within 1e-4. Two further tests cover the agreement between weighted
 * and unweighted segments and what adding or removing keys does to their order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/anim/curve.h"

namespace engine::anim {
namespace {

struct CurvePoint {
    const char* name;
    AnimationCurve curve;
    float time;
    float expected;
};

AnimationCurve WeightedOut() {
    // A flat key with a full-width out handle to a flat key with no in handle: at u = 0.5
    // the Bézier sits at x = 0.875, y = 0.5 (plain Hermite would give 0.957 there).
    Keyframe a{0, 0, 0, 0, 1.0f / 3, 1.0f, WeightedMode::Out};
    Keyframe b{1, 1, 0, 0, 0.0f, 1.0f / 3, WeightedMode::In};
    return AnimationCurve({a, b});
}

// The infinite out tangent turns the segment into a step: 2 holds up to, but not at, time 1, where
// the right key's 5 takes over.
AnimationCurve Stepped() {
    return AnimationCurve({{0, 2, 0, INFINITY}, {1, 5, 0, 0}});
}

// Slope 2 over times 0 to 2. Time 3 loops back to 1 and gives 2; time -0.5 mirrors to 0.5 and
// gives 1, where a loop would land on 1.5 and give 3.
AnimationCurve Looping() {
    auto c = AnimationCurve::Linear(0, 0, 2, 4);
    c.SetPostWrapMode(WrapMode::Loop);
    c.SetPreWrapMode(WrapMode::PingPong);
    return c;
}

TEST(AnimationCurveTest, KnownPoints) {
    const CurvePoint cases[] = {
        {"linear mid", AnimationCurve::Linear(0, 0, 1, 1), 0.5f, 0.5f},
        {"linear scaled", AnimationCurve::Linear(1, 10, 3, 20), 2.5f, 17.5f},
        {"ease in-out quarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {"ease in-out mid", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        // Hermite with both tangents 2 over a width of 1: h10 + h11 terms add 2 * (t^3 - 2t^2 + t + t^3 -
        // t^2).
        {"hermite tangents", AnimationCurve({{0, 0, 0, 2}, {1, 0, 2, 0}}), 0.25f,
         2 * (0.015625f - 0.125f + 0.25f) + 2 * (0.015625f - 0.0625f)},
        {"weighted out handle", WeightedOut(), 0.875f, 0.5f},
        {"clamped before", AnimationCurve::Linear(0, 3, 1, 4), -5.0f, 3.0f},
        {"clamped after", AnimationCurve::Linear(0, 3, 1, 4), 9.0f, 4.0f},
        {"stepped holds left", Stepped(), 0.99f, 2.0f},
        {"stepped at right key", Stepped(), 1.0f, 5.0f},
        {"post loop", Looping(), 3.0f, 2.0f},
        {"pre ping-pong", Looping(), -0.5f, 1.0f},
        {"single key", AnimationCurve({{0.5f, 7, 0, 0}}), 100.0f, 7.0f},
        {"empty", AnimationCurve(), 0.3f, 0.0f},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-4f) << c.name;
}

// Handles one third of the width long space the Bézier's x values evenly, so x grows linearly with
// u and the weighted path must match the Hermite one.
TEST(AnimationCurveTest, ThirdWeightsMatchUnweightedHermite) {
    Keyframe a{0, 1, 0, -3, 1.0f / 3, 1.0f / 3, WeightedMode::None};
    Keyframe b{2, 4, 5, 0, 1.0f / 3, 1.0f / 3, WeightedMode::None};
    AnimationCurve plain({a, b});
    a.weightedMode = b.weightedMode = WeightedMode::Both;
    AnimationCurve weighted({a, b});
    for (float t : {0.1f, 0.7f, 1.3f, 1.9f}) EXPECT_NEAR(weighted.Evaluate(t), plain.Evaluate(t), 1e-4f) << t;
}

TEST(AnimationCurveTest, AddKeyKeepsOrderAndReplacesSameTime) {
    AnimationCurve c;
    EXPECT_EQ(c.AddKey({1, 10}), 0);
    EXPECT_EQ(c.AddKey({0, 0}), 0);
    EXPECT_EQ(c.AddKey({1, 20}), 1);
    ASSERT_EQ(c.Length(), 2);
    EXPECT_FLOAT_EQ(c.Keys()[1].value, 20);
    c.RemoveKey(5);  // out of range: nothing
    // This leaves the key at time 1 alone, so time 0 reads its value 20.
    c.RemoveKey(0);
    EXPECT_FLOAT_EQ(c.Evaluate(0), 20);
}

}  // namespace
}  // namespace engine::anim
