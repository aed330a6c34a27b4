#pragma once
// The one process-wide decision whether the drag under way is horizontal or vertical, shared by
// every scroll view so that nested views agree on who moves.
#include "engine/ui/pointer_event.h"

namespace Corvane::UI {

class UiDragDirectionController {
public:
    enum class DragDirection { Unknown = 0, Horizontal = 1, Vertical = 2 };

    // The horizontal band reaches this far above and below the horizontal axis (degrees).
    static constexpr float PositiveYAxisAngle = 30;
    static constexpr float NegativeYAxisAngle = 40;

    static void OnBeginDrag(const engine::ui::PointerEventData& event);
    static void OnDrag(const engine::ui::PointerEventData& event);
    static void OnEndDrag(const engine::ui::PointerEventData& event);
    static bool IsDirectionValid(bool isVertical, bool isHorizontal);

    static DragDirection CurrentDragDirection();
    static void SetCurrentDragDirection(DragDirection direction);

    UiDragDirectionController() = delete;
};

// The angle of (dx, dy) from the +x axis in degrees, 0 to 360 counter-clockwise.
float DragAngle(float dx, float dy);

}  // namespace Corvane::UI
