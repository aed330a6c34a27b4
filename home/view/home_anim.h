#pragma once
// The members of the home page that slide out and back with it, and the views told when the
// page-show flow begins and ends.
#include "engine/ui/tween/ease.h"

namespace Corvane::Home::View {

class IHomeAnim {
public:
    virtual ~IHomeAnim() = default;
    // To the hidden position with the ease, after the delay.
    virtual void HideAnimation(float duration, engine::tween::Ease ease, float delay) = 0;
    // Stops the tweens and puts the member at its shown position at once.
    virtual void ResetAnimation() = 0;
    // Stops the tweens and puts the member at its hidden position at once.
    virtual void EndAnimation() = 0;
    // From where it is back to its shown position.
    virtual void ShowAnimation(float duration, engine::tween::Ease ease) = 0;
};

class IHomeFlowObserver {
public:
    virtual ~IHomeFlowObserver() = default;
    virtual void OnFlowBegin() = 0;
    virtual void OnFlowFinish() = 0;
};

}  // namespace Corvane::Home::View
