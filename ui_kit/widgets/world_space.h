#pragma once
// Positions of plain and rectangle transforms in one 2D world: screen pixels, the origin at the
// bottom-left. z is carried along unchanged (it is never drawn).
#include "engine/component.h"
#include "engine/ui/rect_transform.h"

namespace ArtCore {

class WorldSpace {
public:
    // The object's own space to the world.
    static engine::ui::Matrix2D LocalToWorld(const engine::Transform* transform);
    static engine::Vector3 LocalPosition(const engine::Transform* transform);
    static void SetLocalPosition(engine::Transform* transform, engine::Vector3 position);
    static engine::Vector3 Position(const engine::Transform* transform);
    static void SetPosition(engine::Transform* transform, engine::Vector3 position);
    // A world point in the object's own space.
    static engine::Vector3 InverseTransformPoint(const engine::Transform* transform, engine::Vector3 world);
    // A world point in the space the object's local position is given in (its parent's).
    static engine::Vector3 ToParentSpace(const engine::Transform* transform, engine::Vector3 world);

private:
    static engine::ui::Matrix2D ParentToWorld(const engine::Transform* transform);
};

}  // namespace ArtCore
