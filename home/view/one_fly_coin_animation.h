#pragma once
// One coin that appears and then flies: after willShowDelaySeconds the animator's "IsAppear"
// trigger plays its appear animation; when the animator callback reports that animation's end,
// after flyAfterShownDelaySeconds the fly tween plays, and its completion hides the coin and
// calls the finish callback once. A missing animator, callback or tween does not stop the coin:
// that step counts as done.
//
//   coin->Play([] { /* landed */ });
//
// Main thread only.
#include <functional>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui/anim/animator.h"
#include "ui_kit/animation/do_tween_animation.h"
#include "ui_kit/components/animator_callback.h"

namespace Corvane::Home::View {

class OneFlyCoinAnimation : public engine::Behaviour {
public:
    static constexpr const char* IsAppear = "IsAppear";

    float willShowDelaySeconds = 0;
    float flyAfterShownDelaySeconds = 0;
    engine::Ref<Infrastructure::Component::AnimatorCallback> callback;
    engine::Ref<engine::anim::Animator> showAnimator;
    engine::Ref<Infrastructure::Animation::DoTween::DoTweenAnimation> flyTween;

    void Play(std::function<void()> finishCallback);
    // The fly tween's completion.
    void OnFlyComplete();

private:
    static engine::Routine Appear(engine::Ref<OneFlyCoinAnimation> self);
    static engine::Routine Fly(engine::Ref<OneFlyCoinAnimation> self);

    std::function<void()> _finishCallback;
    int play_ = 0;
    bool flyTweenBound_ = false;
};

}  // namespace Corvane::Home::View
