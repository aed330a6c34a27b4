/*
 * Shows a caller's text at a world point and reports when the user closes it. Show stores the
 * callback and hands the text to the body view's layout routine; closing hides the object and then
 * runs the callback.
 */
#include "home/bubbles/text_bubble_popup.h"

#include <utility>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/view/component_registry.h"

namespace ArtTile::ArtBubble::Bubble {

void TextBubblePopup::Show(const std::string& text, engine::Vector3 inputPosition,
                           std::function<void()> closeCb) {
    // A second Show before a close replaces the earlier callback without calling it.
    _onClose = std::move(closeCb);
    GetGameObject()->SetActive(true);
    auto* view = bubble.Get();
    if (!view) return;
    // Two layouts running together would both write to the same body.
    if (layout_.Running()) StopRoutine(layout_);
    layout_ = StartRoutine(
        TextBubbleBodyView::SetTextAndPos(engine::Ref<TextBubbleBodyView>(view), text, inputPosition));
}

void TextBubblePopup::SetMinEdgeDistance(float distance) {
    if (bubble) bubble->SetMinEdgeDistance(distance);
}

void TextBubblePopup::SetBubbleArrowHeight(float arrowHeight) {
    if (bubble) bubble->arrowHeight = arrowHeight;
}

void TextBubblePopup::OnClickClose() {
    GetGameObject()->SetActive(false);
    // Taken first: the callback may destroy this popup.
    auto onClose = std::move(_onClose);
    // A moved-from std::function has an unspecified state, so it is cleared; another close then
    // calls nothing.
    _onClose = nullptr;
    if (onClose) onClose();
}

void RegisterTextBubblePopupComponents() {
    using engine::view::ComponentFields;
    using engine::view::ComponentRegistry;
    ComponentRegistry::Register<TextBubblePopup>(
        "TextBubblePopup", [](engine::Component& c, const ComponentFields& f) {
            auto& popup = static_cast<TextBubblePopup&>(c);
            popup.bubble = f.RefAs<TextBubbleBodyView>("bubble");
            if (auto* close = f.RefAs<engine::ui::Button>("closeButton")) {
                // The button's handler holds a Ref, so a click after the popup is destroyed does
                // nothing.
                engine::Ref<TextBubblePopup> self = &popup;
                close->onClick.Add([self] {
                    if (self) self->OnClickClose();
                });
            }
        });
}

}  // namespace ArtTile::ArtBubble::Bubble
