#pragma once
// A tween component: one tween's settings kept on an object (what it animates, the vector end
// value, duration, delay, ease, loops) and its completion event. The tween is made paused by
// CreateTween and started by DOPlay; DoTweenAnimationExtension plays and stops it the way the
// views expect (a second play restarts from the start).
//
//   auto* move = go->AddComponent<DoTweenAnimation>();
//   move->endValueV3 = {0, 120, 0};
//   DoTweenAnimationExtension::Play(move, false);
#include <functional>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ui/anim/curve.h"
#include "engine/ui/tween/tween.h"

namespace Infrastructure::Animation::DoTween {

enum class DoTweenAnimationType {
    LocalMove,    // the object's local position
    Move,         // its world position
    Scale,        // its local scale
    Fade,         // the alpha of the graphic on the object, to endValueFloat
    Rotate,       // its rotation in the world, to endValueV3.z degrees
    LocalRotate,  // its local rotation, to endValueV3.z degrees
};

class DoTweenAnimation : public engine::Behaviour {
public:
    DoTweenAnimationType animationType = DoTweenAnimationType::LocalMove;
    engine::Vector3 endValueV3{};
    float endValueFloat = 0;
    float duration = 1;
    float delay = 0;
    engine::tween::Ease easeType = engine::tween::Ease::OutQuad;
    // Eases by easeCurve instead of easeType.
    bool useEaseCurve = false;
    engine::anim::AnimationCurve easeCurve = engine::anim::AnimationCurve::Linear(0, 0, 1, 1);
    int loops = 1;
    engine::tween::LoopType loopType = engine::tween::LoopType::Restart;
    // Raise onComplete when the tween completes.
    bool hasOnComplete = false;
    std::vector<std::function<void()>> onComplete;

    // Makes the tween from the settings, paused; a tween already made is left as it is.
    void CreateTween();
    // Kills the tween (without completing it) and makes it again.
    void RecreateTween();
    void DOPlay();
    void DORestart();
    void DOPause();
    void DOKill();

    // Null before CreateTween and after DOKill.
    const engine::tween::TweenPtr& Tween() const { return tween_; }
    bool HasTween() const { return tween_ && tween_->IsActive(); }
    // Played at least once since it was made.
    bool HasPlayed() const { return played_; }
    // The share of the change at the share t of the time, as the tween eases it.
    float EaseAt(float t) const;

protected:
    void OnDestroy() override;

private:
    engine::tween::TweenPtr tween_;
    bool played_ = false;
};

class DoTweenAnimationExtension {
public:
    DoTweenAnimationExtension() = delete;
    // Recreates the tween when asked or when there is none; a tween that has played before
    // restarts from the beginning (its delay included), otherwise it plays.
    static void Play(DoTweenAnimation* animation, bool needRecreate);
    // Kills the tween without completing it, or pauses it.
    static void Stop(DoTweenAnimation* animation, bool needKill);
};

}  // namespace Infrastructure::Animation::DoTween
