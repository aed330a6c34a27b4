#pragma once
// Small operations on objects and transforms that the toolkit's views use.
#include "engine/component.h"
#include "engine/game_object.h"

namespace ArtCore {

class ArtViewExtend {
public:
    // Destroys the children's objects, the last child first.
    static void DestroyAllChild(engine::Transform* transform);
    // Sets the active flag only when the object exists and its own flag differs.
    static void CheckAndSetActive(engine::GameObject* object, bool state);
    static void CheckAndSetActive(engine::Transform* transform, bool state);
    // Local placement that works for UI objects (whose rect decides placement) and plain ones.
    static engine::Vector3 LocalPosition(const engine::Transform* transform);
    static void SetLocalPosition(engine::Transform* transform, engine::Vector3 position);
    // The local y: a rect's anchored placement, a plain transform's position (x and z kept).
    static void SetLocalY(engine::Transform* transform, float y);
    // The scale in world space (rotations left aside).
    static engine::Vector3 LossyScale(const engine::Transform* transform);
};

}  // namespace ArtCore
