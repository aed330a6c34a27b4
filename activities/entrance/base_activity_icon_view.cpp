/*
 * Switches a home icon on and off and places UI or plain objects at a local position.
 */
#include "activities/entrance/base_activity_icon_view.h"

#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"

namespace Corvane::Activity::Entrance::Ui {

void BaseActivityIconView::SetIconActive(bool show) {
    iconActive = show;
    GetGameObject()->SetActive(show);
}

void BaseActivityIconView::ResetIconActive() {
    // Asked once, so the stored state and the refresh agree; a disabled icon is hidden without
    // UpdateUi.
    const bool enabled = IconEnabled();
    SetIconActive(enabled);
    if (enabled) UpdateUi();
}

void BaseActivityIconView::SetPatent(engine::GameObject* parent) {
    auto* object = GetGameObject();
    object->SetParent(parent);
    // Set after the new parent, since position and scale are relative to it.
    SetLocalPosition(object, 0, 0);
    object->GetTransform()->localScale = {1, 1, 1};
}

void SetLocalPosition(engine::GameObject* object, float x, float y) {
    auto* transform = object->GetTransform();
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(transform)) {
        rect->SetAnchoredPosition({x, y});
        return;
    }
    transform->localPosition.x = x;
    transform->localPosition.y = y;
}

// Mirrors SetLocalPosition, so x and y read here can be passed back to it; z comes from
// localPosition for both kinds.
engine::Vector3 LocalPositionOf(engine::GameObject* object) {
    auto* transform = object->GetTransform();
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(transform))
        return {rect->AnchoredPosition().x, rect->AnchoredPosition().y, transform->localPosition.z};
    return transform->localPosition;
}

}  // namespace Corvane::Activity::Entrance::Ui
