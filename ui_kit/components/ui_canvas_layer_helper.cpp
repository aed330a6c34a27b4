#include "ui_kit/components/ui_canvas_layer_helper.h"

#include "engine/game_object.h"

namespace Infrastructure::Component {

void UiCanvasLayerHelper::OnEnable() {
    engine::Behaviour::OnEnable();
    if (!canvas) canvas = GetComponent<engine::ui::Canvas>();
    engine::ui::Canvas* own = canvas.Get();
    if (!own || !own->GetGameObject()) return;
    const int order = own->SortingOrder();
    // The canvas's own node is skipped: its own canvas heads the group being sorted.
    for (engine::GameObject* node = own->GetGameObject()->Parent(); node; node = node->Parent()) {
        auto* group = node->GetComponent<engine::ui::Canvas>();
        if (!group || !group->IsSortingGroup()) continue;
        own->SetSortingLayerName(group->SortingLayerName());
        own->SetSortingOrder(order + group->SortingOrder());
    }
}

}  // namespace Infrastructure::Component
