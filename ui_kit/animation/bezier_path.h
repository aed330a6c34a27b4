#pragma once
// Curve-shaped moves: a chain of cubic bezier segments through the children of an object,
// resampled into evenly spaced points, and the steps that move along it, along a quadratic
// bezier over a control point, or on a parabola; and random points inside a square.
#include <optional>
#include <vector>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ui/anim/curve.h"
#include "engine/ui/tween/ease.h"
#include "ui_kit/animation/animation_script_steps.h"

namespace Corvane::AnimationScript::Curve {

// The control points are the object's direct children, read again at each ResetPoints: one
// cubic segment per three points after the first, neighbours sharing their joint.
class BezierPathController : public engine::Behaviour {
public:
    bool showPath = true;
    float ballDis = 0;
    int segmentsPerCurve = 10;
    std::vector<engine::Ref<engine::GameObject>> controlPointList;
    std::vector<engine::Vector3> ballPointList;

    // Samples the chain and keeps the points more than `ballDis` apart; with fewer than four
    // control points (no segment) or no samples per segment, the list stays empty.
    void ResetPoints();
    engine::Vector3 GetLastInputPos() const;

    static std::vector<engine::Vector3> GetDrawingPoints(const std::vector<engine::Vector3>& controlPoints,
                                                         int segmentsPerCurve);
    static engine::Vector3 CalculateBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1,
                                                engine::Vector3 p2, engine::Vector3 p3);

    const std::vector<engine::Vector3>& Points() const { return _points; }

private:
    std::vector<engine::Vector3> _points;
    std::vector<engine::Vector3> _pointPosList;
};

// Moves its object's local position through the controller's resampled points, ending on the
// last control point.
class AnimationScriptBezierPath : public Base::AnimationScriptBase {
public:
    engine::Ref<BezierPathController> controller;
    float duration = 1;
    engine::anim::AnimationCurve curve = engine::anim::AnimationCurve::Linear(0, 0, 1, 1);

    void PlayAni() override;
};

// Moves from the start over the control point to the end on a quadratic bezier; the start,
// end and control objects, when given, supply the positions at play time.
class AnimationScriptMoveBezierCurves : public Component::AnimationScriptMove {
public:
    float duration = 1;
    engine::Vector3 controlPos{};
    engine::Ref<engine::GameObject> controlGo;
    engine::anim::AnimationCurve curve = engine::anim::AnimationCurve::Linear(0, 0, 1, 1);

    void PlayMoveAni() override;
    virtual void PlayMoveAni(std::function<void()> callback);
    void SetStartPosition(engine::Vector3 startPosition);

    static engine::Vector3 Bezier2(engine::Vector3 start, engine::Vector3 control, engine::Vector3 end,
                                   float t);
    // Five points at t = 0.2 .. 1 (the start left out).
    static std::vector<engine::Vector3> Bezier2Path(engine::Vector3 start, engine::Vector3 control,
                                                    engine::Vector3 end);
    // A world-space path tween of the target through Bezier2Path.
    static void DoTweenPathSample(engine::Transform* target, float duration, engine::Vector3 start,
                                  engine::Vector3 end, engine::Vector3 control,
                                  const engine::anim::AnimationCurve& curve,
                                  std::function<void()> onComplete);
};

// A parabola from start to end, `height` above the straight line at its middle.
class AnimationScriptMoveParabola : public Base::AnimationScriptBase {
public:
    engine::Vector3 startPos{}, endPos{};
    float height = 0;
    float duration = 1;
    // Unset: eased by `curve`.
    std::optional<engine::tween::Ease> ease;
    engine::anim::AnimationCurve curve = engine::anim::AnimationCurve::Linear(0, 0, 1, 1);

    void PlayAni() override { PlayMoveAni(); }
    void PlayMoveAni();
    void SetStartPosition(engine::Vector3 startPosition);
    // The height that puts the top at the share `topX` of the way; kept when none can be found.
    void AutoSetHeight(float topX);

    // x and z linear at t clamped to 0..1; y the same plus 4 height (t - t^2).
    static engine::Vector3 Parabola(engine::Vector3 start, engine::Vector3 end, float height, float t);
    // 0 (and a report) for equal heights or a top at the middle.
    static float GetParabolaHeightByTopX(engine::Vector3 start, engine::Vector3 end, float topX);
};

// Random points in the square its object's local scale spans around its world position.
class RandomPositionSquare : public engine::Behaviour {
public:
    engine::Vector3 GetRandomPosition() const;
};

}  // namespace Corvane::AnimationScript::Curve
