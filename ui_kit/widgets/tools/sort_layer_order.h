#pragma once
// Drawing order of a whole sub-tree. A renderer (sprite, label or particle renderer) draws at the
// sorting of the override-sorting canvas on its own object; renderers without one draw with
// their parent's group and are left alone. ResetSortOrder moves the sub-tree's orders to a
// consecutive run from `sortOrder`, keeping how they stack among themselves.
//
//   sorter->SetSortingOrder(CanvasController::GetTopSortingOrder(1));
#include <map>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui/canvas.h"

namespace Infrastructure::Component {

class SortLayerOrderHelper : public engine::Behaviour {
public:
    // The sorting layer, by name (the engine names its layers).
    std::string sortLayerId = "Default";
    int sortOrder = 0;
    bool controlParticleSystem = true;
    std::map<int, std::vector<engine::Ref<engine::ui::Canvas>>> sortOrderItems;

    void SetSortingOrder(int newSortingLayerOrder);
    void ResetSortOrder();
    // Gives the layer to every renderer below, orders unchanged.
    void SetSortingLayer(const std::string& nameToID);

private:
    std::vector<engine::ui::Canvas*> Renderers() const;
};

// The sorting canvases of the particle renderers on an object and below, depth first.
std::vector<engine::ui::Canvas*> ParticleRendererSortings(engine::GameObject* root);

}  // namespace Infrastructure::Component
