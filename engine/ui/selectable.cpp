/*
 * Keeps a control's look in step with its state. Pointer and selection events, setters and the
 * per-frame Update all end in EvaluateAndTransition, which derives the state from the flags and
 * calls DoStateTransition when it differs from the one shown. That applies the new tint at once or
 * sets up a fade, which Update then advances. ApplyTint lays the tint over the graphic's own
 * colour, kept apart in baseColor_ so that tints do not pile up.
 */
#include "engine/ui/selectable.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"

namespace engine::ui {

namespace {
Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

void Selectable::SetInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    // interactable_ is already false here, so an evaluation set off by the deselection gives
    // Disabled. Dropping the press keeps the control from coming back pressed when it is switched
    // on again.
    if (!on) {
        pointerDown_ = false;
        if (auto* es = EventSystem::Current(); es && es->CurrentSelectedGameObject() == GetGameObject())
            es->SetSelectedGameObject(nullptr);
    }
    EvaluateAndTransition(false);
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::GroupsAllowInteraction(GetGameObject());
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    if (targetGraphic_.Get() == graphic) return;
    // The old graphic gets its own colour back only if it still shows the last tint; a colour
    // others have set since then is left alone.
    if (baseKnown_ && targetGraphic_ && targetGraphic_->GetColor() == appliedColor_)
        targetGraphic_->SetColor(baseColor_);
    targetGraphic_ = graphic;
    // Makes the next ApplyTint read the new graphic's colour as its base.
    baseKnown_ = false;
    EvaluateAndTransition(true);
}

void Selectable::SetTransition(Transition t) {
    transition_ = t;
    shown_ = false;
    EvaluateAndTransition(true);
}

void Selectable::SetColors(const ColorBlock& colors) {
    colors_ = colors;
    shown_ = false;
    EvaluateAndTransition(true);
}

// The order of the tests is the precedence: a selected control that is held down shows Pressed,
// and Selected again once released.
Selectable::SelectionState Selectable::CurrentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    return SelectionState::Normal;
}

void Selectable::Select() {
    auto* es = EventSystem::Current();
    // Does nothing while a selection is under way, so a select handler cannot start a nested one.
    if (!es || es->AlreadySelecting()) return;
    es->SetSelectedGameObject(GetGameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left || !IsInteractable()) return;
    Select();
    pointerDown_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    // Interactability is not asked here, unlike in OnPointerDown, so a press also ends on a
    // control that was disabled while held.
    if (eventData.button != InputButton::Left) return;
    pointerDown_ = false;
    EvaluateAndTransition(false);
}

void Selectable::OnSelect() {
    hasSelection_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnDeselect() {
    hasSelection_ = false;
    EvaluateAndTransition(false);
}

void Selectable::Awake() {
    if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    shown_ = false;
    EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
    // The tint below is applied directly because EvaluateAndTransition does nothing for an
    // inactive control.
    pointerDown_ = false;
    hasSelection_ = false;
    // A control hidden while pressed comes back in its normal look.
    if (transition_ == Transition::ColorTint) ApplyTint(TintFor(SelectionState::Normal));
    shown_ = false;
}

void Selectable::Update() {
    // Canvas groups above may have changed.
    EvaluateAndTransition(false);
    // Being below fadeDuration_ also means the divisor is not zero. With a 0.1 s fade and frames
    // of 0.016 s, the seventh step is cut from 0.112 to 0.1, so the fraction ends at 1 and the
    // fade stops.
    if (fadeElapsed_ < fadeDuration_) {
        fadeElapsed_ = std::min(fadeDuration_, fadeElapsed_ + static_cast<float>(Time::UnscaledDeltaTime()));
        ApplyTint(Lerp(tintFrom_, tintTo_, fadeElapsed_ / fadeDuration_));
    }
}

void Selectable::EvaluateAndTransition(bool instant) {
    if (!IsActiveAndEnabled()) return;
    SelectionState state = CurrentSelectionState();
    // With shown_ cleared, as SetColors does, even an unchanged state is drawn again. Otherwise it
    // returns here whatever instant says, and a running fade goes on.
    if (shown_ && state == shownState_) return;
    shown_ = true;
    shownState_ = state;
    DoStateTransition(state, instant);
}

Color Selectable::TintFor(SelectionState state) const {
    Color c = colors_.normalColor;
    switch (state) {
        case SelectionState::Normal:
            c = colors_.normalColor;
            break;
        case SelectionState::Pressed:
            c = colors_.pressedColor;
            break;
        case SelectionState::Selected:
            c = colors_.selectedColor;
            break;
        case SelectionState::Disabled:
            c = colors_.disabledColor;
            break;
    }
    // Each channel, alpha included, is capped at 1: 0.784 with a multiplier of 1.2 gives about
    // 0.94, with 2 it gives 1.
    float m = colors_.colorMultiplier;
    return {std::min(1.0f, c.r * m), std::min(1.0f, c.g * m), std::min(1.0f, c.b * m),
            std::min(1.0f, c.a * m)};
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (transition_ != Transition::ColorTint) return;
    Color target = TintFor(state);
    if (instant || colors_.fadeDuration <= 0) {
        // Equal times end any running fade; otherwise the next Update would paint over the tint
        // applied here.
        fadeElapsed_ = fadeDuration_ = 0;
        ApplyTint(target);
        return;
    }
    // Starts from the tint now on show, not from the old state's colour, so a fade interrupted
    // halfway turns without a jump.
    tintFrom_ = tint_;
    tintTo_ = target;
    fadeElapsed_ = 0;
    fadeDuration_ = colors_.fadeDuration;
}

void Selectable::ApplyTint(const Color& tint) {
    tint_ = tint;
    Graphic* g = targetGraphic_.Get();
    if (!g) return;
    // The graphic's own colour is what it shows untinted; a colour set on it by others since our
    // last tint becomes the new own colour.
    if (!baseKnown_ || g->GetColor() != appliedColor_) {
        baseColor_ = g->GetColor();
        baseKnown_ = true;
    }
    // Computed from the own colour each time: an own red of 0.5 under a tint of 0.784 shows 0.392,
    // and under a tint of 1 it is 0.5 again.
    appliedColor_ = baseColor_ * tint;
    g->SetColor(appliedColor_);
}

}  // namespace engine::ui
