/*
 * Moves an object from its designed position to the matching place on the current screen, and can
 * resize its background and carry its children along. Layout runs from Awake or from Start,
 * depending on isAwakeTrigger, while ReLayoutSafe only recomputes the position from the one Start
 * saved. Screen measures come from LayoutControl, so its record has to be set first for the result
 * to fit the real screen.
 */
#include "ui_kit/layout/auto_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "ui_kit/layout/layout_control.h"

namespace Infrastructure::Layout {

namespace {
// Half the standard height: the distance from the centre to an edge on the standard screen.
constexpr float HalfStandardHeight = 12.66f;
}  // namespace

void AutoLayout::Awake() {
    if (isAwakeTrigger && !LayoutControl::IsPad()) Layout();
}

void AutoLayout::Start() {
    if (isAwakeTrigger) return;
    // Saved before Layout overwrites it, so that ReLayoutSafe starts from the designed position
    // and does not adjust an already adjusted one.
    _localPosition = GetTransform()->localPosition;
    Layout();
}

void AutoLayout::Layout() {
    auto* transform = GetTransform();
    _adjustedPosition = GetAdJustYPosition(transform->localPosition);
    AdjustBackground();
    // Must run before the position is assigned: the children's shift is the target minus the
    // present position, which would be zero afterwards.
    AdjustChildren();
    transform->localPosition = _adjustedPosition;
}

void AutoLayout::ReLayoutSafe() {
    _adjustedPosition = GetAdJustYPosition(_localPosition);
    GetTransform()->localPosition = _adjustedPosition;
}

void AutoLayout::SetFixMode(int mode) {
    isFixedTop = mode == 0;
    isFixedBottom = mode == 1;
    isFixedCenter = mode != 0 && mode != 1;
}

float AutoLayout::calculateY(float y) const {
    const auto size = LayoutControl::GetScreenSize();
    float height = size.y;
    // A screen relatively shorter than the minimum ratio is treated as minScreenRatio.y units
    // high; the check on x keeps the division valid.
    if (enableMinScreenRatio && minScreenRatio.x != 0 &&
        size.y / size.x < minScreenRatio.y / minScreenRatio.x)
        height = minScreenRatio.y;
    // Keeps the distance to the edge. With parentScale 1, y 10 lies 2.66 from the standard edge,
    // so a 30-unit screen gives 15 - 2.66 = 12.34. The sign of y is dropped, and the caller
    // negates the result for the bottom.
    return (height * 0.5f - (HalfStandardHeight - std::fabs(y) * parentScale)) / parentScale;
}

engine::Vector3 AutoLayout::GetAdJustYPosition(engine::Vector3 position) const {
    float y = position.y;
    bool free = false;
    if (isFixedTop) {
        y = calculateY(position.y);
    } else if (isFixedBottom) {
        y = -calculateY(position.y);
    } else if (!isFixedCenter) {
        y = LayoutControl::GetLayoutY(position.y);
        free = true;
    }
    // A top inset turns off both offsets, the bottom one included.
    if (LayoutControl::GetSafeArea().Top == 0) {
        if ((isFixedTop || (free && EnableFreeMode)) && openSafeOffset && LayoutControl::IsShortScreen())
            y += safeAreaTopOffset;
        if (isFixedBottom && BottomOffsetEnable && LayoutControl::IsShortScreen()) y -= BottonOffset;
    }
    return {position.x, y, position.z};
}

void AutoLayout::AdjustBackground() {
    if (aspectType == ViewAspectType::Center) return;
    auto* image = GetComponent<engine::ui::Image>();
    auto* rect = dynamic_cast<engine::ui::RectTransform*>(GetTransform());
    if (!image || !image->GetSprite() || !rect) return;
    const auto size = rect->SizeDelta();
    if (size.x <= 0 || size.y <= 0) return;
    const auto screen = LayoutControl::GetScreenSize();
    const float sx = screen.x / size.x;
    const float sy = screen.y / size.y;
    // With sx 2 and sy 3, AspectFit takes 2 and stays inside the screen, while AspectFill takes 3
    // and covers it.
    const float factor = aspectType == ViewAspectType::AspectFit ? std::min(sx, sy) : std::max(sx, sy);
    const auto scale = rect->localScale;
    if (scale.x == 0 || scale.y == 0) return;
    // The local scale multiplies the size again when drawn, so it is divided out here.
    rect->SetSizeDelta({factor * size.x / scale.x, factor * size.y / scale.y});
}

void AutoLayout::AdjustChildren() {
    if (!enableAutoChild || LayoutControl::IsPad()) return;
    const auto current = GetTransform()->localPosition;
    const engine::Vector3 d{_adjustedPosition.x - current.x, _adjustedPosition.y - current.y,
                            _adjustedPosition.z - current.z};
    auto* go = GetGameObject();
    for (std::size_t i = 0; i < go->ChildCount(); ++i) {
        auto& p = go->Child(i)->GetTransform()->localPosition;
        p = {p.x + d.x, p.y + d.y, p.z + d.z};
    }
}

}  // namespace Infrastructure::Layout
