#pragma once
// World positions of plain transforms: a point passes up through each parent's scale, rotation
// about the view axis and position. The steps' start and end points are world positions, so a
// marker keeps its path wherever its parent sits.
#include "engine/component.h"

namespace Corvane::AnimationScript {

engine::Vector3 WorldPosition(const engine::Transform* transform);
// Sets the local position that puts the transform at `world`.
void SetWorldPosition(engine::Transform* transform, engine::Vector3 world);
// The world position of the transform's parent; the origin for a root.
engine::Vector3 ParentWorldPosition(const engine::Transform* transform);
// Degrees about the view axis: the transform's own rotation with its parents' added.
float WorldRotation(const engine::Transform* transform);
// Sets the local rotation that turns the transform to `degrees` in the world.
void SetWorldRotation(engine::Transform* transform, float degrees);

inline engine::Vector3 operator+(engine::Vector3 a, engine::Vector3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline engine::Vector3 operator-(engine::Vector3 a, engine::Vector3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline engine::Vector3 operator*(engine::Vector3 a, float s) {
    return {a.x * s, a.y * s, a.z * s};
}

}  // namespace Corvane::AnimationScript
