/*
 * Classifies a drag as horizontal or vertical from the angle of its first move of at least one
 * position unit. The result sits in file-level state shared by all callers: OnBeginDrag clears it
 * and stores the start point, OnDrag sets it once, and OnEndDrag clears it again.
 */
#include "ui_kit/scroll/ui_drag_direction_controller.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Corvane::UI {

namespace {

UiDragDirectionController::DragDirection currentDirection = UiDragDirectionController::DragDirection::Unknown;
engine::ui::Vector2 startDragPos{};

}  // namespace

float DragAngle(float dx, float dy) {
    double len = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
    double a = 0;
    if (len >= 1e-15) {
        double c = std::clamp(dx / len, -1.0, 1.0);
        a = std::acos(c) * 180 / std::numbers::pi;
    }
    // The arc cosine covers only 0 to 180, so downward moves are mirrored: (0, -1) gives 90, then
    // 270.
    if (dy < 0) a = 360 - a;
    return static_cast<float>(a);
}

void UiDragDirectionController::OnBeginDrag(const engine::ui::PointerEventData& event) {
    currentDirection = DragDirection::Unknown;
    startDragPos = event.position;
}

void UiDragDirectionController::OnDrag(const engine::ui::PointerEventData& event) {
    engine::ui::Vector2 d = event.position - startDragPos;
    if (std::sqrt(d.x * d.x + d.y * d.y) < 1 || currentDirection != DragDirection::Unknown) return;
    currentDirection = DragDirection::Vertical;
    float a = DragAngle(d.x, d.y);
    // Horizontal means below 30, between 150 and 220, or above 320 degrees. So (10, 8), at about
    // 39, is vertical, while (10, -8), at about 321, is horizontal.
    if (a < PositiveYAxisAngle || (a > 180 - PositiveYAxisAngle && a < 180 + NegativeYAxisAngle) ||
        a > 360 - NegativeYAxisAngle)
        currentDirection = DragDirection::Horizontal;
}

void UiDragDirectionController::OnEndDrag(const engine::ui::PointerEventData&) {
    currentDirection = DragDirection::Unknown;
}

bool UiDragDirectionController::IsDirectionValid(bool isVertical, bool isHorizontal) {
    if (currentDirection == DragDirection::Unknown) return false;
    if (currentDirection == DragDirection::Horizontal && isVertical) return false;
    if (currentDirection == DragDirection::Vertical && isHorizontal) return false;
    return true;
}

UiDragDirectionController::DragDirection UiDragDirectionController::CurrentDragDirection() {
    return currentDirection;
}

void UiDragDirectionController::SetCurrentDragDirection(DragDirection direction) {
    currentDirection = direction;
}

}  // namespace Corvane::UI
