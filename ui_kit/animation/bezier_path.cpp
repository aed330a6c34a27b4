/*
 * Builds bezier and parabola paths and tweens objects along them, completing the step when the
 * tween ends. The chain controller samples cubic segments through its children and thins the
 * samples; the path step then turns them into local positions, while the quadratic move samples
 * its own five world points. The parabola is not sampled but computed from its fields at each
 * tween update. Tween callbacks hold Refs and test them, because a step or target can be destroyed
 * while its tween is still running.
 */
#include "ui_kit/animation/bezier_path.h"

#include <cmath>

#include "core/log/log_manager.h"
#include "engine/random.h"
#include "engine/ui/tween/tweener.h"
#include "ui_kit/animation/transform_space.h"

namespace Corvane::AnimationScript::Curve {

namespace {

float Distance(engine::Vector3 a, engine::Vector3 b) {
    const auto d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// An object already marked for destruction counts as gone, so no tween is started on it.
bool Alive(const Base::AnimationScriptBase* step) {
    return step->GetGameObject() && !step->GetGameObject()->DestroyPending();
}

// A world-space path tween of `target` through `points`, completing `onComplete`.
void PathTween(engine::Transform* target, std::vector<engine::Vector3> points, float duration, bool local,
               const engine::anim::AnimationCurve& curve, std::function<void()> onComplete) {
    engine::Ref<engine::Transform> ref = target;
    // Getter and setter must use the same space: `points` are local positions when `local` is set,
    // world positions otherwise.
    auto get = [ref, local] {
        return !ref ? engine::Vector3{} : local ? ref->localPosition : WorldPosition(ref.Get());
    };
    auto set = [ref, local](const engine::Vector3& v) {
        if (!ref) return;
        if (local)
            ref->localPosition = v;
        else
            SetWorldPosition(ref.Get(), v);
    };
    auto tween =
        engine::tween::DOPath(get, set, std::move(points), duration, engine::tween::PathType::Linear);
    tween->SetEase(curve);
    tween->SetLink([ref] { return static_cast<bool>(ref); });
    if (onComplete) tween->OnComplete(std::move(onComplete));
}

}  // namespace

void BezierPathController::ResetPoints() {
    controlPointList.clear();
    _pointPosList.clear();
    if (auto* go = GetGameObject()) {
        for (std::size_t i = 0; i < go->ChildCount(); ++i) {
            auto* child = go->Child(i);
            controlPointList.emplace_back(child);
            _pointPosList.push_back(WorldPosition(child->GetTransform()));
        }
    }
    _points = GetDrawingPoints(_pointPosList, segmentsPerCurve);
    ballPointList.clear();
    if (_points.empty()) return;
    // Distance is measured from the last kept point, not from the previous sample, so short steps
    // add up: with `ballDis` 1, samples at 0, 0.6, 1.2, 1.8 and 2.4 keep 0, 1.2 and 2.4. With
    // `ballDis` 0 just repeated points go, such as the joint that two segments both sample.
    ballPointList.push_back(_points.front());
    for (std::size_t i = 1; i < _points.size(); ++i)
        if (Distance(_points[i], ballPointList.back()) > ballDis) ballPointList.push_back(_points[i]);
}

engine::Vector3 BezierPathController::GetLastInputPos() const {
    // Reads the child's position as it is now, not the list filled by ResetPoints; without
    // children the controller's own position stands in.
    if (auto* go = GetGameObject(); go && go->ChildCount() > 0)
        return WorldPosition(go->Child(go->ChildCount() - 1)->GetTransform());
    return WorldPosition(GetTransform());
}

std::vector<engine::Vector3> BezierPathController::GetDrawingPoints(
    const std::vector<engine::Vector3>& controlPoints, int segmentsPerCurve) {
    std::vector<engine::Vector3> points;
    if (segmentsPerCurve <= 0) return points;
    // Points after the last full segment are ignored: six control points give one segment from the
    // first four, seven give two that share the fourth.
    for (std::size_t i = 3; i < controlPoints.size(); i += 3) {
        // Both ends are sampled, so a segment yields `segmentsPerCurve` + 1 points, and two
        // segments at 10 give 22 with the joint in twice.
        for (int k = 0; k <= segmentsPerCurve; ++k)
            points.push_back(CalculateBezierPoint(
                static_cast<float>(k) / static_cast<float>(segmentsPerCurve), controlPoints[i - 3],
                controlPoints[i - 2], controlPoints[i - 1], controlPoints[i]));
    }
    return points;
}

engine::Vector3 BezierPathController::CalculateBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1,
                                                           engine::Vector3 p2, engine::Vector3 p3) {
    const float u = 1 - t;
    // The four weights add up to 1; t = 0 gives exactly `p0` and t = 1 exactly `p3`, which makes
    // neighbouring segments meet.
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

void AnimationScriptBezierPath::PlayAni() {
    auto* path = controller.Get();
    if (!Alive(this) || !path) {
        OnCompleted();
        return;
    }
    path->ResetPoints();
    // Thinning may have dropped the end of the curve, so the last child is added to make the move
    // arrive there. It also gives the path one point when the children form no segment.
    path->ballPointList.push_back(path->GetLastInputPos());
    const auto parent = ParentWorldPosition(GetTransform());
    // The tween writes localPosition, so the points become offsets from the parent's position.
    // This happens in the controller's own list, which holds offsets from here until the next
    // ResetPoints.
    for (auto& p : path->ballPointList) p = p - parent;
    engine::Ref<AnimationScriptBezierPath> self = this;
    PathTween(GetTransform(), path->ballPointList, duration, true, curve, [self] {
        if (self) self->OnCompleted();
    });
}

engine::Vector3 AnimationScriptMoveBezierCurves::Bezier2(engine::Vector3 start, engine::Vector3 control,
                                                         engine::Vector3 end, float t) {
    // The control point pulls the curve without lying on it: from (0, 0) over (1, 2) to (2, 0), t
    // = 0.5 weighs them 0.25, 0.5 and 0.25 and gives (1, 1).
    const float u = 1 - t;
    return start * (u * u) + control * (2 * t * u) + end * (t * t);
}

std::vector<engine::Vector3> AnimationScriptMoveBezierCurves::Bezier2Path(engine::Vector3 start,
                                                                          engine::Vector3 control,
                                                                          engine::Vector3 end) {
    std::vector<engine::Vector3> points;
    // Counting from 1 leaves out t = 0, so callers put the target on `start` before the tween
    // begins.
    for (int i = 1; i <= 5; ++i) points.push_back(Bezier2(start, control, end, static_cast<float>(i) / 5));
    return points;
}

void AnimationScriptMoveBezierCurves::DoTweenPathSample(engine::Transform* target, float duration,
                                                        engine::Vector3 start, engine::Vector3 end,
                                                        engine::Vector3 control,
                                                        const engine::anim::AnimationCurve& curve,
                                                        std::function<void()> onComplete) {
    PathTween(target, Bezier2Path(start, control, end), duration, false, curve, std::move(onComplete));
}

void AnimationScriptMoveBezierCurves::PlayMoveAni() {
    engine::Ref<AnimationScriptMoveBezierCurves> self = this;
    // Goes through the virtual overload, so a derived class that overrides it is played here too,
    // with completion of the step as its callback.
    PlayMoveAni([self] {
        if (self) self->OnCompleted();
    });
}

void AnimationScriptMoveBezierCurves::PlayMoveAni(std::function<void()> callback) {
    if (!Alive(this)) {
        OnCompleted();
        return;
    }
    // An object that is set overwrites the stored position, so values assigned to these fields
    // last just until the next play.
    if (auto* go = startGo.Get()) startPos = WorldPosition(go->GetTransform());
    if (auto* go = endGo.Get()) endPos = WorldPosition(go->GetTransform());
    if (auto* go = controlGo.Get()) controlPos = WorldPosition(go->GetTransform());
    SetWorldPosition(GetTransform(), startPos);
    DoTweenPathSample(GetTransform(), duration, startPos, endPos, controlPos, curve, std::move(callback));
}

void AnimationScriptMoveBezierCurves::SetStartPosition(engine::Vector3 startPosition) {
    if (auto* go = startGo.Get()) SetWorldPosition(go->GetTransform(), startPosition);
    SetWorldPosition(GetTransform(), startPosition);
}

engine::Vector3 AnimationScriptMoveParabola::Parabola(engine::Vector3 start, engine::Vector3 end,
                                                      float height, float t) {
    const float c = t < 0 ? 0 : t > 1 ? 1 : t;
    const auto p = start + (end - start) * c;
    // The arch term is 0 at both ends and `height` at t = 0.5, where 4 * (0.5 - 0.25) = 1. It uses
    // the unclamped t, so an ease that overshoots to 1.1 keeps x and z at the end while y goes
    // 0.44 * `height` below it.
    return {p.x, p.y + 4 * height * (t - t * t), p.z};
}

float AnimationScriptMoveParabola::GetParabolaHeightByTopX(engine::Vector3 start, engine::Vector3 end,
                                                           float topX) {
    // Between equal heights the top is at the middle whatever the height, so `topX` cannot
    // determine one.
    if (std::abs(end.y - start.y) < 0.01f) {
        Basic::Log::LogManager::LogFatal("Parabola height can be anything!", nullptr, "AnimationScript",
                                         "P2");
        return 0;
    }
    // A top at the middle would need equal heights, and the divisor below would be 0 there.
    if (std::abs(topX - 0.5f) < 0.01f) {
        Basic::Log::LogManager::LogFatal("Parabola height can't get", nullptr, "AnimationScript", "P2");
        return 0;
    }
    // Found by setting the slope of y to zero: dy + 4h(1 - 2t) = 0 gives h = dy / (8t - 4). A rise
    // of 2 with the top at 0.75 gives 2 / 2 = 1. For a rise, a `topX` below 0.5 gives a negative
    // height, and the turning point is then the lowest one.
    return (end.y - start.y) / (8 * topX - 4);
}

void AnimationScriptMoveParabola::PlayMoveAni() {
    if (!Alive(this)) {
        OnCompleted();
        return;
    }
    SetWorldPosition(GetTransform(), startPos);
    engine::Ref<AnimationScriptMoveParabola> self = this;
    // Tweens the share of the way from 0 to 1 and reads start, end and height at each update, so
    // changing those fields during the move changes the rest of it.
    auto tween =
        engine::tween::To([] { return 0.0f; },
                          [self](const float& v) {
                              if (self)
                                  SetWorldPosition(self->GetTransform(),
                                                   Parabola(self->startPos, self->endPos, self->height, v));
                          },
                          1.0f, duration);
    if (ease)
        tween->SetEase(*ease);
    else
        tween->SetEase(curve);
    tween->SetLink([self] { return static_cast<bool>(self); });
    tween->OnComplete([self] {
        if (self) self->OnCompleted();
    });
}

void AnimationScriptMoveParabola::SetStartPosition(engine::Vector3 startPosition) {
    startPos = startPosition;
    SetWorldPosition(GetTransform(), startPosition);
}

void AnimationScriptMoveParabola::AutoSetHeight(float topX) {
    const float h = GetParabolaHeightByTopX(startPos, endPos, topX);
    // 0 stands for "none found", so results under 0.01 in size leave `height` as it was. Start and
    // end must be set before this is called.
    if (std::abs(h) >= 0.01f) height = h;
}

engine::Vector3 RandomPositionSquare::GetRandomPosition() const {
    auto uniform = [](float span) {
        // 2^24 is the limit up to which a float holds each whole number exactly, so the drawn step
        // converts without rounding.
        constexpr std::int32_t kSteps = 1 << 24;
        return (static_cast<float>(engine::Random::Range(0, kSteps + 1)) / kSteps - 0.5f) * span;
    };
    const auto world = WorldPosition(GetTransform());
    const auto scale = GetTransform()->localScale;
    // Offsets run from minus half to plus half of the scale: at x = 10 with scale 4 the result
    // lies in 8 to 12. The object's rotation is not applied, and z is 0 whatever its own depth.
    return {world.x + uniform(scale.x), world.y + uniform(scale.y), 0};
}

}  // namespace Corvane::AnimationScript::Curve
