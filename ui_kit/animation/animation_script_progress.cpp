/*
 * Runs a number from start to target over time and draws it as text, a moving marker or a resized
 * image. SetProgressInfo must come before PlayAni, since it derives the duration and the capped
 * values; PlayAni then stamps startTime, and Update recomputes nowProgress until the duration has
 * passed. A startTime below 0 means not running. The marker variants also start a tween, whose end
 * completes the step as the timer does.
 */
#include "ui_kit/animation/animation_script_progress.h"

#include <algorithm>
#include <string>

#include "core/log/log_manager.h"
#include "engine/time.h"
#include "engine/ui/rect_transform.h"
#include "ui_kit/animation/transform_space.h"

namespace Corvane::AnimationScript::ProgressBar {

namespace {
void Report(std::string_view message) {
    Basic::Log::LogManager::LogFatal(message, nullptr, "AnimationScript", "P2");
}
float Now() {
    return static_cast<float>(engine::Time::GameTime());
}
}  // namespace

void AnimationScriptProgress::SetProgressInfo(float startP, float targetP, float maxP,
                                              std::optional<engine::anim::AnimationCurve> curve) {
    // The maximum is a divisor here and in the drawing code, so it must stay above 0.
    if (maxP <= 0) {
        Report("AnimationScriptProgress targetProgress less than 0 ");
        maxP = 1;
    }
    progressCurve = curve ? std::move(*curve) : engine::anim::AnimationCurve::Linear(0, 0, 1, 1);
    startProgress = std::min(startP, maxP);
    targetProgress = std::min(targetP, maxP);
    maxProgress = maxP;
    // wholeDuration is read here, so it must be set before this call. A target at or below the
    // start gives a duration of 0 or less, which PlayAni completes at once.
    duration = wholeDuration * (targetProgress - startProgress) / maxProgress;
    nowProgress = startProgress;
}

void AnimationScriptProgress::PlayAni() {
    startTime = Now();
    if (duration <= 0) {
        Report("duration less than 0 ");
        OnCompleted();
    }
}

void AnimationScriptProgress::Update() {
    if (startTime < 0) return;
    const float elapsed = Now() - startTime;
    if (elapsed < duration) {
        // From 3 to 7 on a linear curve, 0.4 s into 0.8 s gives 3 + 0.5 * 4 = 5.
        nowProgress =
            startProgress + progressCurve.Evaluate(elapsed / duration) * (targetProgress - startProgress);
        UpdateAll();
    } else {
        OnCompleted();
    }
}

void AnimationScriptProgress::OnCompleted() {
    // Read before the base completion: a repeated call still reaches the base but does not draw
    // again.
    const bool wasCompleted = IsCompleted;
    startTime = -1;
    // Update stops short of the end value, so the target is set here for the last drawing to be
    // exact.
    nowProgress = targetProgress;
    if (!wasCompleted) {
        UpdateText();
        UpdateOther();
    }
    AnimationScriptBase::OnCompleted();
}

void AnimationScriptProgress::UpdateText() {
    // The casts drop the fraction, so 6.9 out of 10 shows as "6/10".
    if (auto* label = progressText.Get())
        label->SetText(std::to_string(static_cast<long long>(nowProgress)) + "/" +
                       std::to_string(static_cast<long long>(maxProgress)));
}

void AnimationScriptProgress::UpdateAll() {
    if (IsCompleted) return;
    ForcedUpdateAll();
}

void AnimationScriptProgress::ForcedUpdateAll() {
    UpdateText();
    UpdateOther();
}

engine::Vector3 AnimationScriptMoveDoTweenProgress::GetStartAniPos() {
    // With x running from 0 to 100 and a maximum of 10, a start of 3 lies at 30 and a target of 7
    // at 70.
    return startPos + (endPos - startPos) * (startProgress / maxProgress);
}

engine::Vector3 AnimationScriptMoveDoTweenProgress::GetEndAniPos() {
    return startPos + (endPos - startPos) * (targetProgress / maxProgress);
}

void AnimationScriptMoveDoTweenProgress::PlaceMarker(engine::Vector3 position) {
    if (isLocalMove)
        GetTransform()->localPosition = position;
    else
        SetWorldPosition(GetTransform(), position);
}

void AnimationScriptMoveDoTweenProgress::ResetStartAni() {
    PlaceMarker(GetStartAniPos());
    UpdateText();
}

void AnimationScriptMoveDoTweenProgress::PlayAni() {
    auto* tween = doAni.Get();
    // The tween's curve keeps the number in step with the marker.
    if (tween) progressCurve = tween->easeCurve;
    AnimationScriptProgress::PlayAni();
    // The base call may already have completed the step, and then no tween may start. Without a
    // tween the timer alone runs the number to its end.
    if (duration <= 0 || !tween || IsCompleted) return;
    ResetStartAni();
    tween->endValueV3 = GetEndAniPos();
    tween->duration = GetDoTweenDuration();
    engine::Ref<AnimationScriptMoveDoTweenProgress> self = this;
    tween->hasOnComplete = true;
    tween->onComplete = {[self] {
        if (self) self->OnCompleted();
    }};
    tween->RecreateTween();
    tween->DOPlay();
}

void AnimationScriptMoveDoTweenProgress::UpdateText() {
    if (auto* label = progressText.Get()) label->SetText(std::to_string(static_cast<long long>(nowProgress)));
}

engine::Vector3 AnimationScriptWaterRaceMove::GetStartAniPos() {
    // Just the full maximum uses endExPos: 9 out of 10 still lies nine tenths of the way from
    // startPos to endPos.
    return startProgress >= maxProgress ? endExPos : AnimationScriptMoveDoTweenProgress::GetStartAniPos();
}

engine::Vector3 AnimationScriptWaterRaceMove::GetEndAniPos() {
    return targetProgress >= maxProgress ? endExPos : AnimationScriptMoveDoTweenProgress::GetEndAniPos();
}

void AnimationScriptSpriteProgress::UpdateOther() {
    auto* image = spriteRenderer.Get();
    auto* rect = image ? dynamic_cast<engine::ui::RectTransform*>(image->GetTransform()) : nullptr;
    if (!rect) return;
    // At 3 out of 10 a maxWidth of 200 is drawn 60 wide; the other axis keeps its full size.
    const float r = nowProgress / maxProgress;
    using Axis = engine::ui::RectTransform::Axis;
    rect->SetSizeWithCurrentAnchors(Axis::Horizontal, isChangeWidth ? maxWidth * r : maxWidth);
    rect->SetSizeWithCurrentAnchors(Axis::Vertical, isChangeWidth ? maxHeight : maxHeight * r);
}

}  // namespace Corvane::AnimationScript::ProgressBar
