/*
 * Passes pointer events on to the owner's callbacks and scales a node as press feedback. Start
 * records the resting scale, and both animations aim at targets derived from it through ScaleTo,
 * which keeps a single tween running.
 */
#include "ui_kit/components/ui_button.h"

#include "engine/ui/tween/tweener.h"
#include "ui_binding/views/art_act_service.h"

namespace Infrastructure::Component {

engine::Transform* UiButton::Animated() const {
    return aniTransform ? aniTransform : GetTransform();
}

void UiButton::Start() {
    OrgScale = Animated()->localScale;
}

void UiButton::OnDestroy() {
    if (tween_) tween_->Kill();
}

void UiButton::ScaleTo(engine::Vector3 target) {
    // A quick release arrives while the press tween still runs; without the kill both would pull
    // at the same scale.
    if (tween_) tween_->Kill();
    auto* node = Animated();
    engine::Ref<engine::Transform> alive(node);
    tween_ = engine::tween::DOScale(node, target, PressSeconds);
    // The link lets the tween notice that the node is gone, which matters when aniTransform
    // belongs to another object.
    tween_->SetLink([alive] { return alive.Get() != nullptr; });
}

void UiButton::OnPointerDown(engine::ui::PointerEventData& eventData) {
    if (needDefaultAnimation) ClickDownAnimation();
    if (OnClickDown) OnClickDown(eventData);
}

void UiButton::OnPointerUp(engine::ui::PointerEventData& eventData) {
    // A release that ends a drag skips the sound only; the scale still returns and OnClickUp still
    // runs.
    if (needButtonClickSound && !eventData.dragging) PlayEffect();
    if (needDefaultAnimation) ClickUpAnimation();
    if (OnClickUp) OnClickUp(eventData);
}

void UiButton::OnPointerClick(engine::ui::PointerEventData& eventData) {
    if (OnClick) OnClick(eventData);
}

// The act service of the button's view turns the click into its sound cue; the vibration
// presets join here once they exist.
void UiButton::PlayEffect() {
    ++effectCount_;
    ArtCore::ArtMonoBehaviour::Act(this, ArtCore::ActType::ButtonClick, {});
}

void UiButton::ClickDownAnimation() {
    // Working from OrgScale instead of the current scale keeps repeated presses from shrinking the
    // node further: 0.95 of a resting 1 is 0.95 every time.
    const float s = onClickReducedScale;
    ScaleTo({OrgScale.x * s, OrgScale.y * s, OrgScale.z * s});
}

void UiButton::ClickUpAnimation() {
    // Zero means Start has not recorded a scale yet, and animating to it would make the node
    // vanish.
    if (OrgScale == engine::Vector3{0, 0, 0}) return;
    ScaleTo(OrgScale);
}

}  // namespace Infrastructure::Component
