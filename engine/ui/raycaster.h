#pragma once
// Hit-testing of the UI. A canvas takes pointer events when a GraphicRaycaster sits on it or on a
// canvas above it; its graphics are tested top-most first, in drawing order.
#include <functional>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ui/pointer_event.h"

namespace engine::ui {

class GraphicRaycaster : public Behaviour {
public:
    // Whether a graphic's canvas (or one above it) has a live raycaster.
    static bool Reaches(const Graphic& graphic);
};

// Every raycast target under the screen point, top-most first, as of the last canvas update
// (their rectangles, masks and canvas groups are read as they are now).
std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
// The top-most raycast target under the point; invalid when nothing is hit.
RaycastResult RaycastTopMost(Vector2 screenPoint);

// Scene objects a pointer reaches where no raycast target of the UI is under it (the 2D
// physics' colliders, which set it for each engine); they come after the UI's in RaycastAll.
using SceneRaycaster = std::function<GameObject*(Vector2 screenPoint)>;
void SetSceneRaycaster(SceneRaycaster raycaster);

}  // namespace engine::ui
