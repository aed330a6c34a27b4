#pragma once
// The mask of a scrolling area: whether a press lies inside the visible area, and the sorting
// range it masks. Drawing is clipped by the engine's rect mask on the same object, which clips
// everything below it, so masking a node only has to keep it under the masked object.
#include <map>
#include <string>

#include "engine/behaviour.h"
#include "engine/ui/pointer_event.h"

namespace Corvane::UI {

class UiScrollMask : public engine::Behaviour {
public:
    // The mask's bounds; the mask's own rect when unset.
    engine::ui::RectTransform* spriteMask = nullptr;
    int backSortingLayerId = 0, frontSortingLayerId = 0;
    int backSortingOrder = 0, frontSortingOrder = 0;

    // Whether the press (screen pixels) lies within the mask's bounds.
    bool IsInMask(const engine::ui::PointerEventData& event) const;
    bool IsInMask(float x, float y) const;
    // Adds the engine's clipping to the mask object when it has none.
    void SetMaskAll(engine::GameObject* node);

    int GetBackSortingOrder() const { return backSortingOrder; }
    int GetFrontSortingOrder() const { return frontSortingOrder; }
    int GetFrontSortingLayerID() const { return frontSortingLayerId; }

private:
    engine::ui::RectTransform* Bounds() const;
};

}  // namespace Corvane::UI
