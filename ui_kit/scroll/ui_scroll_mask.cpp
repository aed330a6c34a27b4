/*
 * Tests presses against a rectangle and gives the masked object its clipping. Both jobs go through
 * Bounds(), so setting spriteMask moves the press test and the clipping to that rect together.
 */
#include "ui_kit/scroll/ui_scroll_mask.h"

#include "engine/game_object.h"
#include "engine/ui/mask.h"

namespace Corvane::UI {

engine::ui::RectTransform* UiScrollMask::Bounds() const {
    return spriteMask ? spriteMask : dynamic_cast<engine::ui::RectTransform*>(GetTransform());
}

bool UiScrollMask::IsInMask(const engine::ui::PointerEventData& event) const {
    return IsInMask(event.pressPosition.x, event.pressPosition.y);
}

bool UiScrollMask::IsInMask(float x, float y) const {
    auto* bounds = Bounds();
    return bounds && bounds->WorldRect().Contains({x, y});
}

void UiScrollMask::SetMaskAll(engine::GameObject* node) {
    if (!node) return;
    auto* host = Bounds() ? Bounds()->GetGameObject() : GetGameObject();
    // Either kind of mask already on the host is kept, so repeated calls add nothing.
    if (!host->GetComponent<engine::ui::RectMask2D>() && !host->GetComponent<engine::ui::Mask>())
        host->AddComponent<engine::ui::RectMask2D>();
}

}  // namespace Corvane::UI
