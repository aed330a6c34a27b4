/*
 * One walk over the canvas draw list, from last drawn to first, serves both queries; a callback
 * decides whether it goes on after each hit. The optional scene raycaster is asked last, and only
 * if the callback has not stopped the walk.
 */
#include "engine/ui/raycaster.h"

#include <utility>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

bool GraphicRaycaster::Reaches(const Graphic& graphic) {
    // The raycaster must share its object with an enabled canvas; otherwise the search continues
    // upwards.
    for (const GameObject* go = graphic.GetGameObject(); go; go = go->Parent()) {
        auto* canvas = go->GetComponent<Canvas>();
        if (!canvas || !canvas->IsActiveAndEnabled()) continue;
        for (auto* r : go->GetComponents<GraphicRaycaster>())
            if (r->IsActiveAndEnabled()) return true;
    }
    return false;
}

namespace {
SceneRaycaster g_sceneRaycaster;

template <class F>
void ForEachHit(Vector2 screenPoint, F&& onHit) {
    const auto& list = Canvas::DrawList();
    // Decrementing inside the test lets the unsigned index reach 0 without wrapping: size 3 visits
    // 2, 1, 0, and an empty list nothing.
    for (std::size_t i = list.size(); i-- > 0;) {
        const DrawItem& item = list[i];
        Graphic* g = item.graphic;
        if (!g || !item.blocksRaycasts || !g->Raycast(screenPoint) || !GraphicRaycaster::Reaches(*g))
            continue;
        RaycastResult hit;
        hit.gameObject = g->GetGameObject();
        hit.graphic = g;
        hit.depth = static_cast<int>(i);
        hit.screenPosition = screenPoint;
        if (!onHit(hit)) return;
    }
    if (!g_sceneRaycaster) return;
    // A scene hit has no graphic and keeps depth -1, which tells it apart from UI hits.
    if (GameObject* go = g_sceneRaycaster(screenPoint)) {
        RaycastResult hit;
        hit.gameObject = go;
        hit.screenPosition = screenPoint;
        onHit(hit);
    }
}
}  // namespace

std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) {
    std::vector<RaycastResult> out;
    ForEachHit(screenPoint, [&](const RaycastResult& hit) {
        out.push_back(hit);
        return true;
    });
    return out;
}

void SetSceneRaycaster(SceneRaycaster raycaster) {
    g_sceneRaycaster = std::move(raycaster);
}

RaycastResult RaycastTopMost(Vector2 screenPoint) {
    RaycastResult top;
    ForEachHit(screenPoint, [&](const RaycastResult& hit) {
        top = hit;
        // Returning false stops at the first hit, so the scene is asked only when no graphic was
        // hit.
        return false;
    });
    return top;
}

}  // namespace engine::ui
