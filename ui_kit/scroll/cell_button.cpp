/*
 * Drops pointer events outside the scroll mask, then runs the click callback or animates the
 * press. A press shrinks the target to a fraction of OrgScale and a release tweens it back, so
 * both rely on Start having read OrgScale.
 */
#include "ui_kit/scroll/cell_button.h"

#include "engine/ui/tween/tweener.h"
#include "ui_binding/views/art_act_service.h"
#include "ui_kit/scroll/ui_scroll_mask.h"

namespace Corvane::UI {

void CellButton::Init(std::function<void(engine::ui::PointerEventData&)> clickCallback) {
    clickCallback_ = std::move(clickCallback);
}

bool CellButton::IsClickNotValid(const engine::ui::PointerEventData& event) const {
    return mask && !mask->IsInMask(event);
}

void CellButton::OnPointerClick(engine::ui::PointerEventData& event) {
    if (IsClickNotValid(event)) return;
    if (clickCallback_) clickCallback_(event);
}

engine::Transform* CellUiButton::Animated() const {
    return aniTransform ? aniTransform : GetTransform();
}

void CellUiButton::Start() {
    OrgScale = Animated()->localScale;
}

void CellUiButton::OnPointerDown(engine::ui::PointerEventData& event) {
    if (IsClickNotValid(event) || !needDefaultAnimation) return;
    engine::tween::DOScale(
        Animated(),
        engine::Vector3{OrgScale.x * onClickReducedScale, OrgScale.y * onClickReducedScale, OrgScale.z},
        0.12f);
}

void CellUiButton::OnPointerUp(engine::ui::PointerEventData& event) {
    if (IsClickNotValid(event)) return;
    // A release that ends a drag was a scroll rather than a click, so it stays silent.
    if (needButtonClickSound && !event.dragging)
        ArtCore::ArtMonoBehaviour::Act(this, ArtCore::ActType::ButtonClick, {});
    // A zero OrgScale is the value before Start; tweening to it would make the button vanish.
    if (needDefaultAnimation && !(OrgScale == engine::Vector3{0, 0, 0}))
        engine::tween::DOScale(Animated(), OrgScale, 0.12f);
}

}  // namespace Corvane::UI
