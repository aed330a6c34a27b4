/*
 * Converts 2D points between a transform's own space, its parent's space and the world, for plain
 * and rectangle transforms alike. LocalToWorld and ParentToWorld call each other up the parent
 * chain until a root or a rectangle transform ends the climb. The position methods apply the
 * resulting matrix or its inverse, which is rebuilt on every call.
 */
#include "ui_kit/widgets/world_space.h"

#include "engine/game_object.h"

namespace ArtCore {

using engine::Vector3;
using engine::ui::Matrix2D;

Matrix2D WorldSpace::LocalToWorld(const engine::Transform* transform) {
    if (!transform) return {};
    if (auto* rect = dynamic_cast<const engine::ui::RectTransform*>(transform)) return rect->LocalToWorld();
    // The rightmost factor acts first: scale, rotate, then move. With position x 10, scale 2 and
    // no rotation, own x 3 becomes 3 * 2 + 10 = 16 in the parent.
    const Matrix2D local = Matrix2D::Translate({transform->localPosition.x, transform->localPosition.y}) *
                           Matrix2D::Rotate(transform->localRotation) *
                           Matrix2D::Scale({transform->localScale.x, transform->localScale.y});
    return ParentToWorld(transform) * local;
}

Matrix2D WorldSpace::ParentToWorld(const engine::Transform* transform) {
    auto* go = transform ? transform->GetGameObject() : nullptr;
    auto* parent = go ? go->Parent() : nullptr;
    return parent ? LocalToWorld(parent->GetTransform()) : Matrix2D{};
}

Vector3 WorldSpace::LocalPosition(const engine::Transform* transform) {
    if (!transform) return {};
    if (auto* rect = dynamic_cast<const engine::ui::RectTransform*>(transform)) {
        auto p = rect->LocalPosition();
        return {p.x, p.y, transform->localPosition.z};
    }
    return transform->localPosition;
}

void WorldSpace::SetLocalPosition(engine::Transform* transform, Vector3 position) {
    if (!transform) return;
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(transform)) {
        rect->SetLocalPosition({position.x, position.y});
        // The rectangle setter takes only x and y, so z is stored separately.
        transform->localPosition.z = position.z;
        return;
    }
    transform->localPosition = position;
}

Vector3 WorldSpace::Position(const engine::Transform* transform) {
    if (!transform) return {};
    const Vector3 local = LocalPosition(transform);
    // The local position is already in the parent's space; the object's own matrix would apply its
    // offset twice.
    const auto p = ParentToWorld(transform).Apply({local.x, local.y});
    return {p.x, p.y, local.z};
}

void WorldSpace::SetPosition(engine::Transform* transform, Vector3 position) {
    SetLocalPosition(transform, ToParentSpace(transform, position));
}

Vector3 WorldSpace::InverseTransformPoint(const engine::Transform* transform, Vector3 world) {
    const auto p = LocalToWorld(transform).Inverse().Apply({world.x, world.y});
    return {p.x, p.y, world.z};
}

Vector3 WorldSpace::ToParentSpace(const engine::Transform* transform, Vector3 world) {
    const auto p = ParentToWorld(transform).Inverse().Apply({world.x, world.y});
    return {p.x, p.y, world.z};
}

}  // namespace ArtCore
