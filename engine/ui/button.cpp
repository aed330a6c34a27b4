/*
 * Raises onClick for a left click on an enabled, interactable button and drops other clicks.
 */
#include "engine/ui/button.h"

namespace engine::ui {

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    onClick();
}

}  // namespace engine::ui
