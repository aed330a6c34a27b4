/*
 * Converts positions and z rotations between a transform's parent space and the world by walking
 * the chain of parents. Reading goes from the nearest parent outwards, and writing undoes the same
 * steps from the outermost parent inwards. Angles are simply added, without regard to scale. For a
 * null transform the getters return zero and the setters do nothing.
 */
#include "ui_kit/animation/transform_space.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace Corvane::AnimationScript {

namespace {

// Scales, turns and then shifts. Under a parent at (10, 0), turned by 90 and scaled by 2, the
// point (1, 0) becomes (2, 0), (0, 2) and at last (10, 2).
engine::Vector3 ToParent(const engine::Transform* t, engine::Vector3 p) {
    const double a = t->localRotation * std::numbers::pi / 180.0;
    const float c = static_cast<float>(std::cos(a)), s = static_cast<float>(std::sin(a));
    const float x = p.x * t->localScale.x, y = p.y * t->localScale.y;
    return {t->localPosition.x + c * x - s * y, t->localPosition.y + s * x + c * y,
            t->localPosition.z + p.z * t->localScale.z};
}

// Takes the steps of ToParent back in reverse order; any other order fails once a parent is both
// turned and unevenly scaled.
engine::Vector3 FromParent(const engine::Transform* t, engine::Vector3 p) {
    const double a = -t->localRotation * std::numbers::pi / 180.0;
    const float c = static_cast<float>(std::cos(a)), s = static_cast<float>(std::sin(a));
    const float dx = p.x - t->localPosition.x, dy = p.y - t->localPosition.y;
    // A parent scaled to zero has no inverse, so that axis gives 0 instead of infinity or NaN.
    auto div = [](float v, float by) { return by == 0 ? 0.0f : v / by; };
    return {div(c * dx - s * dy, t->localScale.x), div(s * dx + c * dy, t->localScale.y),
            div(p.z - t->localPosition.z, t->localScale.z)};
}

}  // namespace

engine::Vector3 WorldPosition(const engine::Transform* transform) {
    if (!transform) return {};
    // A transform's own turn and scale do not move its origin, so the climb starts with its
    // parent.
    engine::Vector3 p = transform->localPosition;
    for (auto* parent = transform->Parent(); parent; parent = parent->Parent()) p = ToParent(parent, p);
    return p;
}

engine::Vector3 ParentWorldPosition(const engine::Transform* transform) {
    if (!transform || !transform->Parent()) return {};
    return WorldPosition(transform->Parent());
}

void SetWorldPosition(engine::Transform* transform, engine::Vector3 world) {
    if (!transform) return;
    std::vector<const engine::Transform*> chain;
    for (auto* parent = transform->Parent(); parent; parent = parent->Parent()) chain.push_back(parent);
    // The chain was collected from the nearest parent up, so it is read backwards.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) world = FromParent(*it, world);
    transform->localPosition = world;
}

float WorldRotation(const engine::Transform* transform) {
    if (!transform) return 0;
    float degrees = 0;
    // The sum is not wrapped: two turns of 200 give 400.
    for (auto* t = transform; t; t = t->Parent()) degrees += t->localRotation;
    return degrees;
}

void SetWorldRotation(engine::Transform* transform, float degrees) {
    if (!transform) return;
    transform->localRotation = degrees - (transform->Parent() ? WorldRotation(transform->Parent()) : 0.0f);
}

}  // namespace Corvane::AnimationScript
