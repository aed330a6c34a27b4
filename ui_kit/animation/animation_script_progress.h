#pragma once
// Progress steps: a value runs from a start to a target out of a maximum, along a curve, over
// the share (target - start) / max of `wholeDuration`, and is shown as "now/max" text, as a
// marker moved by a tween component, or as a sprite that grows in width or height.
//
//   step->wholeDuration = 2;
//   step->SetProgressInfo(3, 7, 10, std::nullopt);  // 0.8 s, "3/10" up to "7/10"
#include <optional>

#include "engine/ui/anim/curve.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui_kit/animation/animation_script_base.h"
#include "ui_kit/animation/do_tween_animation.h"

namespace Corvane::AnimationScript::ProgressBar {

class AnimationScriptProgress : public Base::AnimationScriptBase {
public:
    engine::Ref<engine::ui::Text> progressText;
    float duration = 0;
    float wholeDuration = 0;
    float startTime = -1;
    float startProgress = 0, maxProgress = 1, targetProgress = 0, nowProgress = 0;
    engine::anim::AnimationCurve progressCurve = engine::anim::AnimationCurve::Linear(0, 0, 1, 1);

    // A maximum not above 0 is reported and taken as 1; start and target are capped at it.
    void SetProgressInfo(float startP, float targetP, float maxP,
                         std::optional<engine::anim::AnimationCurve> curve);
    void SetDuration(float time) { duration = time; }
    void PlayAni() override;
    void OnCompleted() override;
    void UpdateAll();
    void ForcedUpdateAll();

protected:
    void Update() override;
    virtual void UpdateText();
    virtual void UpdateOther() {}
};

// A marker between `startPos` (progress 0) and `endPos` (the maximum), moved by its tween
// component, which also gives the curve. The step completes at the tween's end or once its
// duration has passed, whichever comes first.
class AnimationScriptMoveDoTweenProgress : public AnimationScriptProgress {
public:
    engine::Vector3 startPos{}, endPos{};
    engine::Ref<Infrastructure::Animation::DoTween::DoTweenAnimation> doAni;
    bool isLocalMove = false;

    void PlayAni() override;
    void ResetStartAni();

protected:
    void UpdateText() override;
    virtual float GetDoTweenDuration() { return duration; }
    virtual engine::Vector3 GetStartAniPos();
    virtual engine::Vector3 GetEndAniPos();

private:
    void PlaceMarker(engine::Vector3 position);
};

class AnimationScriptProgressBalloonRise : public AnimationScriptMoveDoTweenProgress {
public:
    void SetTextComponent(engine::ui::Text* tmp) { progressText = tmp; }

protected:
    void UpdateText() override { AnimationScriptProgress::UpdateText(); }
};

// A boat that ends past the line (`endExPos`) at the maximum and moves at least `minDuration`.
class AnimationScriptWaterRaceMove : public AnimationScriptMoveDoTweenProgress {
public:
    engine::Vector3 endExPos{};
    float minDuration = 0;

protected:
    float GetDoTweenDuration() override { return duration > minDuration ? duration : minDuration; }
    engine::Vector3 GetStartAniPos() override;
    engine::Vector3 GetEndAniPos() override;
};

// A sprite whose drawn width (or height) follows the progress.
class AnimationScriptSpriteProgress : public AnimationScriptProgress {
public:
    engine::Ref<engine::ui::Image> spriteRenderer;
    bool isChangeWidth = true;
    float maxWidth = 0, maxHeight = 0;

protected:
    void UpdateOther() override;
};

}  // namespace Corvane::AnimationScript::ProgressBar
