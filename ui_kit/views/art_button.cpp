/*
 * Turns pointer events into press scaling, vibration and clicks. The pressing components record a
 * rest scale in Start; a press animates towards a fraction of it, a release animates back to it
 * and disabling sets it directly. Clicks of ArtClickTrigger and ArtCommonBtn share one path: the
 * interval test, then the event, the action and the act, in that order. Delayed vibrations and
 * acts run as routines of the component that asked for them.
 */
#include "ui_kit/views/art_button.h"

#include <cmath>
#include <utility>

#include "engine/ref.h"
#include "engine/time.h"
#include "engine/waits.h"
#include "ui_binding/views/art_act_service.h"
#include "ui_kit/audio/i_art_audio_service.h"
#include "ui_kit/layout/empty4_raycast.h"
#include "ui_kit/views/art_tweening.h"
#include "ui_kit/views/art_view_extend.h"

namespace ArtCore {

const std::vector<std::string> ArtViewAudioKeys::Keys{ArtViewAudioKeys::ButtonClickKey};

namespace {

engine::Vector3 Times(engine::Vector3 v, float s) {
    return {v.x * s, v.y * s, v.z * s};
}

// Zero marks a rest scale that has not been recorded yet, hence the exact comparison.
bool IsZero(const engine::Vector3& v) {
    return v.x == 0 && v.y == 0 && v.z == 0;
}

float SquaredDistance(const engine::Vector3& a, const engine::Vector3& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

// Parameters are taken by value because the routine outlives the call that made it; a reference
// would dangle by the time it resumes.
engine::Routine AfterSeconds(float seconds, std::function<void()> action) {
    co_yield engine::WaitSeconds(seconds);
    action();
}

// `action` at once, or after `delay` seconds in a routine of `host` (gone with it).
void RunAfter(engine::Behaviour& host, float delay, std::function<void()> action) {
    // Without a delay the action runs inside this call, before the caller goes on.
    if (delay == 0) {
        action();
        return;
    }
    auto later = AfterSeconds(delay, std::move(action));
    host.StartRoutine(std::move(later));
}

void Vibrate(engine::Behaviour& host, float delay) {
    // The action may run long after this call returns, so it holds a reference that it can test
    // rather than a plain pointer.
    engine::Ref<engine::Behaviour> self(&host);
    RunAfter(host, delay, [self] {
        if (!self) return;
        if (auto* audio = ArtAudio::IArtAudioService::Get(self->GetGameObject()))
            audio->Vibration(ArtAudio::ArtVibrationType::Light);
    });
}

// The click interval: false (the click is dropped) within `interval` real seconds of the last
// accepted click.
bool PassInterval(float interval, double& preClickTime) {
    if (interval <= 0) return true;
    const double now = engine::Time::RealtimeSinceStartup();
    // With an interval of 0.5 and a click accepted at 10.0, one at 10.3 is dropped and leaves 10.0
    // in place, so one at 10.5 passes: dropped clicks don't prolong the wait.
    if (preClickTime != 0 && std::abs(now - preClickTime) < interval) return false;
    preClickTime = now;
    return true;
}

void ReportAct(engine::Behaviour& host, ArtConst::ActType actType, float delay) {
    engine::Ref<engine::Behaviour> self(&host);
    RunAfter(host, delay, [self, actType] { ArtMonoBehaviour::Act(self.Get(), actType, {}); });
}

void Click(engine::Behaviour& host, engine::ui::PointerEventData& eventData, const PointerEvent& triggerEvent,
           const std::function<void()>& clickAction, float interval, double& preClickTime,
           ArtConst::ActType actType, float actDelay) {
    if (!PassInterval(interval, preClickTime)) return;
    // The event or the action may destroy the host, so `self` is tested before each later step and
    // `host` is not used once it is empty.
    engine::Ref<engine::Behaviour> self(&host);
    if (triggerEvent) triggerEvent(eventData);
    if (clickAction && self) clickAction();
    if (self) ReportAct(host, actType, actDelay);
}

}  // namespace

engine::Transform* ArtPressScale::Target(ArtView& view, engine::Transform* scaleTransform) {
    return scaleTransform ? scaleTransform : view.GetTransform();
}

// The goal is taken from the rest scale, not the present one, so a press during a running release
// doesn't compound: a rest scale of 2 with a hover scale of 0.95 gives 1.9 however often it is
// pressed.
void ArtPressScale::Press(ArtView& view, engine::Transform* target, engine::Vector3 restScale,
                          float hoverScale, std::function<void()> onUpdate) {
    view.StartAnimation(
        ArtTweening::ArtScale(target, Times(restScale, hoverScale), PressSeconds, std::move(onUpdate)),
        "scale");
}

void ArtPressScale::Release(ArtView& view, engine::Transform* target, engine::Vector3 restScale,
                            std::function<void()> onUpdate) {
    view.StartAnimation(ArtTweening::ArtScale(target, restScale, PressSeconds, std::move(onUpdate)), "scale");
}

void ArtPressScale::Restore(engine::Transform* target, engine::Vector3& restScale) {
    if (!target) return;
    // Covers a component disabled before its Start: the present scale becomes the rest scale, and
    // the caller keeps it through the reference. If that is zero too, nothing is written.
    if (IsZero(restScale)) restScale = target->localScale;
    if (!IsZero(restScale)) target->localScale = restScale;
}

void ArtButton::Start() {
    ArtView::Start();
    // The scale at this moment becomes the rest scale; one set on the target later is overwritten
    // by the next release or disable.
    _localScale = ArtPressScale::Target(*this, scaleTransform)->localScale;
}

void ArtButton::OnDisable() {
    ArtPressScale::Restore(ArtPressScale::Target(*this, scaleTransform), _localScale);
    ArtView::OnDisable();
}

void ArtButton::OnPointerDown(engine::ui::PointerEventData&) {
    ArtPressScale::Press(*this, ArtPressScale::Target(*this, scaleTransform), _localScale, hoverScale);
}

void ArtButton::OnPointerUp(engine::ui::PointerEventData&) {
    ArtPressScale::Release(*this, ArtPressScale::Target(*this, scaleTransform), _localScale);
}

// No interval or mask applies here, so two quick clicks report the act twice.
void ArtButton::OnPointerClick(engine::ui::PointerEventData&) {
    ArtMonoBehaviour::Act(this, actType, {});
}

void ArtClickScale::Start() {
    ArtView::Start();
    _localScale = ArtPressScale::Target(*this, scaleTransform)->localScale;
    // A touch area that is already set wins. Otherwise the object's own rectangle serves, provided
    // it carries the raycast target; with neither, the pointer stays null and the size steps do
    // nothing.
    if (!boxCollider2D && GetGameObject()->GetComponent<Infrastructure::Layout::Empty4Raycast>())
        boxCollider2D = dynamic_cast<engine::ui::RectTransform*>(GetTransform());
}

void ArtClickScale::OnDisable() {
    ArtPressScale::Restore(ArtPressScale::Target(*this, scaleTransform), _localScale);
    ArtView::OnDisable();
}

bool ArtClickScale::OutsideMask(const engine::ui::PointerEventData& eventData) const {
    return mask && !mask->IsInMask(eventData);
}

void ArtClickScale::RecordCollider() {
    // Recorded once, at the first accepted press. A later press may begin while the scale is still
    // moving and the rectangle is already widened, which would make a wrong reference.
    if (isSetBoxCollider2DSize || !boxCollider2D) return;
    // The rectangle's own size, not its size delta: a touch area stretched over its button
    // has a delta of nothing.
    const auto size = boxCollider2D->Size();
    boxCollider2DSize = {size.x, size.y, 0};
    boxCollider2DLossScale = ArtViewExtend::LossyScale(boxCollider2D);
    isSetBoxCollider2DSize = true;
}

void ArtClickScale::FixedBoxCollider2DSize() {
    if (!fixedClickSize || !boxCollider2D || !isSetBoxCollider2DSize) return;
    const engine::Vector3 now = ArtViewExtend::LossyScale(boxCollider2D);
    // The scale is a divisor below, so at zero the size is left as it is.
    if (now.x == 0 || now.y == 0) return;
    using Axis = engine::ui::RectTransform::Axis;
    // Back at the recorded scale (the release's last step) the recorded size returns as it was.
    const bool atRecord = SquaredDistance(now, boxCollider2DLossScale) < 1e-10f;
    // World size is size times scale, so the size grows as the scale shrinks: a width of 100
    // recorded at scale 1 becomes 200 at scale 0.5, still 100 in the world.
    boxCollider2D->SetSizeWithCurrentAnchors(
        Axis::Horizontal,
        atRecord ? boxCollider2DSize.x : boxCollider2DSize.x * boxCollider2DLossScale.x / now.x);
    boxCollider2D->SetSizeWithCurrentAnchors(
        Axis::Vertical,
        atRecord ? boxCollider2DSize.y : boxCollider2DSize.y * boxCollider2DLossScale.y / now.y);
}

void ArtClickScale::OnPointerDown(engine::ui::PointerEventData& eventData) {
    if (OutsideMask(eventData)) return;
    // Has to precede the press, whose update steps compute the size from this record.
    RecordCollider();
    // The callback runs during later animation steps, when the component may be gone, so it tests
    // a reference instead of capturing `this`.
    engine::Ref<ArtClickScale> self(this);
    ArtPressScale::Press(*this, ArtPressScale::Target(*this, scaleTransform), _localScale, hoverScale,
                         [self] {
                             if (self) self->FixedBoxCollider2DSize();
                         });
}

void ArtClickScale::OnPointerUp(engine::ui::PointerEventData& eventData) {
    if (OutsideMask(eventData)) return;
    engine::Ref<ArtClickScale> self(this);
    ArtPressScale::Release(*this, ArtPressScale::Target(*this, scaleTransform), _localScale, [self] {
        if (self) self->FixedBoxCollider2DSize();
    });
}

void ArtButtonEffect::OnPointerUp(engine::ui::PointerEventData& eventData) {
    // Tested here as well, because the base method returns without telling whether it ignored the
    // event; a release outside the mask would otherwise still vibrate.
    if (OutsideMask(eventData)) return;
    ArtClickScale::OnPointerUp(eventData);
    // Despite its name, the flag governs the vibration. A release that ends a drag gives none.
    if (needButtonClickSound && !eventData.dragging) Vibrate(*this, vibrationDelaySeconds);
}

void ArtClickTrigger::OnPointerClick(engine::ui::PointerEventData& eventData) {
    // Tested before the interval, so a click outside the mask doesn't start a new wait.
    if (mask && !mask->IsInMask(eventData)) return;
    Click(*this, eventData, TriggerEvent, clickAction, clickIntervalSecond, preClickTime, actType,
          actDelaySeconds);
}

void ArtCommonBtn::Start() {
    ArtView::Start();
    _localScale = ArtPressScale::Target(*this, scaleTransform)->localScale;
}

void ArtCommonBtn::OnDisable() {
    ArtPressScale::Restore(ArtPressScale::Target(*this, scaleTransform), _localScale);
    ArtView::OnDisable();
}

void ArtCommonBtn::OnPointerDown(engine::ui::PointerEventData&) {
    ArtPressScale::Press(*this, ArtPressScale::Target(*this, scaleTransform), _localScale, hoverScale);
}

// There is no mask and no touch area to correct here: each release springs back, and it vibrates
// if the flag is set and no drag is under way.
void ArtCommonBtn::OnPointerUp(engine::ui::PointerEventData& eventData) {
    ArtPressScale::Release(*this, ArtPressScale::Target(*this, scaleTransform), _localScale);
    if (needButtonClickSound && !eventData.dragging) Vibrate(*this, vibrationDelaySeconds);
}

// Takes the same path as ArtClickTrigger; vibration is left to the release, so a click dropped by
// the interval can still be felt.
void ArtCommonBtn::OnPointerClick(engine::ui::PointerEventData& eventData) {
    Click(*this, eventData, TriggerEvent, clickAction, clickIntervalSecond, preClickTime, actType,
          actDelaySeconds);
}

}  // namespace ArtCore
