#pragma once
// TextBubblePopup: a text bubble opened by code at a point, outside the bubble manager, and
// closed by its own control (which calls the opener's callback; the opener destroys the copy).
// It lays out through the same body as the "ArtTextBubble" bubble. Main thread only.
//
//   popup->Show("Collect all to win", iconWorldPosition, [copy] { engine::Object::Destroy(copy); });
#include <functional>
#include <string>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "home/bubbles/text_bubble.h"

namespace ArtTile::ArtBubble::Bubble {

class TextBubblePopup : public engine::Behaviour {
public:
    engine::Ref<TextBubbleBodyView> bubble;

    void Show(const std::string& text, engine::Vector3 inputPosition, std::function<void()> closeCb);
    void SetMinEdgeDistance(float distance);
    void SetBubbleArrowHeight(float arrowHeight);
    // Bound to the close control.
    void OnClickClose();

private:
    std::function<void()> _onClose;
    engine::RoutineHandle layout_;
};

// The popup's component for view assets.
void RegisterTextBubblePopupComponents();

}  // namespace ArtTile::ArtBubble::Bubble
