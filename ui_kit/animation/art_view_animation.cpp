/*
 * Moves an object along a quadratic bezier between positions that setters have stored beforehand.
 * Each setter either reads its position from the matching object or pushes the given one onto it;
 * PlayMoveAni then uses the stored values without looking at those objects again, so the setters
 * must run first.
 */
#include "ui_kit/animation/art_view_animation.h"

#include "ui_kit/animation/transform_space.h"

namespace ArtView::Animation::Curve {

namespace {

using Corvane::AnimationScript::SetWorldPosition;
using Corvane::AnimationScript::WorldPosition;

// Compares the squared length, so a vector shorter than about 0.00001 counts as zero. The world
// origin therefore cannot be passed as a position to store; it means "read the object".
bool IsZero(engine::Vector3 v) {
    return v.x * v.x + v.y * v.y + v.z * v.z < 9.9999994e-11f;
}

// The zero vector reads the object's position; another one moves the object there.
void Store(engine::Vector3& stored, engine::Vector3 position, engine::GameObject* go) {
    if (IsZero(position)) {
        if (go) stored = WorldPosition(go->GetTransform());
        return;
    }
    if (go) SetWorldPosition(go->GetTransform(), position);
    stored = position;
}

}  // namespace

void AnimationScriptMoveBezierCurves::PlayMoveAni(std::function<void()> callback) {
    if (!GetGameObject() || GetGameObject()->DestroyPending()) {
        OnCompleted();
        return;
    }
    // The sampled path leaves out its start, so the object is put there first.
    SetWorldPosition(GetTransform(), startPos);
    DoTweenPathSample(GetTransform(), duration, startPos, endPos, controlPos, curve, std::move(callback));
}

void AnimationScriptMoveBezierCurves::SetStartPosition(engine::Vector3 position) {
    Store(startPos, position, startGo.Get());
    if (!IsZero(position)) SetWorldPosition(GetTransform(), position);
}

void AnimationScriptMoveBezierCurves::SetControlPosition(engine::Vector3 position) {
    Store(controlPos, position, controlGo.Get());
}

void AnimationScriptMoveBezierCurves::SetEndPosition(engine::Vector3 position) {
    Store(endPos, position, endGo.Get());
}

}  // namespace ArtView::Animation::Curve
