/*
 * Finds the override-sorting canvases below an object and rewrites their orders and layer. Collect
 * appends the canvases of one renderer kind to a shared list, and the helper renumbers that list
 * by grouping it on the present orders. Setting a layer alone skips the renumbering.
 */
#include "ui_kit/widgets/tools/sort_layer_order.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/ui/fx/particles.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Infrastructure::Component {

namespace {

// The sorting canvases of renderers of kind R, in the order found; sprites and particle
// renderers by their exact kind, labels also in derived kinds.
template <class R, bool Exact>
void Collect(engine::GameObject* root, std::vector<engine::ui::Canvas*>& out) {
    for (auto* renderer : root->GetComponentsInChildren<R>(true)) {
        // typeid on the dereferenced pointer gives the run-time type, so with Exact a derived
        // renderer is passed over.
        if (Exact && typeid(*renderer) != typeid(R)) continue;
        auto* canvas = renderer->template GetComponent<engine::ui::Canvas>();
        // The search covers the whole list, so a canvas that serves both a sprite and a label is
        // entered once.
        if (canvas && canvas->OverrideSorting() && std::find(out.begin(), out.end(), canvas) == out.end())
            out.push_back(canvas);
    }
}

}  // namespace

std::vector<engine::ui::Canvas*> ParticleRendererSortings(engine::GameObject* root) {
    std::vector<engine::ui::Canvas*> out;
    if (root) Collect<engine::fx::ParticleSystemRenderer, true>(root, out);
    return out;
}

std::vector<engine::ui::Canvas*> SortLayerOrderHelper::Renderers() const {
    std::vector<engine::ui::Canvas*> out;
    Collect<engine::ui::Image, true>(GetGameObject(), out);
    Collect<engine::ui::Text, false>(GetGameObject(), out);
    if (controlParticleSystem) Collect<engine::fx::ParticleSystemRenderer, true>(GetGameObject(), out);
    return out;
}

void SortLayerOrderHelper::SetSortingOrder(int newSortingLayerOrder) {
    sortOrder = newSortingLayerOrder;
    ResetSortOrder();
}

void SortLayerOrderHelper::ResetSortOrder() {
    sortOrderItems.clear();
    // All orders are read into the map before any is written; writing while reading would mix old
    // and new numbers.
    for (auto* canvas : Renderers()) sortOrderItems[canvas->SortingOrder()].emplace_back(canvas);
    int k = 0;
    // k grows once per distinct order, not per canvas. With sortOrder 100, the orders 5, 5 and 9
    // become 100, 100 and 101: ties stay ties and gaps close.
    for (auto& [order, canvases] : sortOrderItems) {  // ascending
        for (auto& ref : canvases)
            if (auto* canvas = ref.Get()) {
                canvas->SetSortingOrder(sortOrder + k);
                canvas->SetSortingLayerName(sortLayerId);
            }
        ++k;
    }
}

void SortLayerOrderHelper::SetSortingLayer(const std::string& nameToID) {
    sortLayerId = nameToID;
    for (auto* canvas : Renderers()) canvas->SetSortingLayerName(sortLayerId);
}

}  // namespace Infrastructure::Component
