#pragma once
// Small operations on objects and transforms that the toolkit's views use.
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"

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

    // The local (x, y) in the parent's space: a UI rect's pivot from its parent's pivot, else the
    // plain local position. (0, 0) without a transform.
    static engine::ui::Vector2 GetLocalXY(const engine::Transform* transform);
    // Sets it the same way (a plain transform keeps its z). Nothing without a transform.
    static void SetLocalXY(engine::Transform* transform, engine::ui::Vector2 position);
    // The drawn size of a UI rect; (0, 0) for a plain transform.
    static engine::ui::Vector2 GetSize(const engine::Transform* transform);
    // Resizes a UI rect keeping its anchors; nothing for a plain transform.
    static void SetSize(engine::Transform* transform, engine::ui::Vector2 size);
};

}  // namespace ArtCore
