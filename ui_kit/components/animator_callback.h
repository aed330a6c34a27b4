#pragma once
// Runs a callback when an animation event reports the end of an animation.
#include <functional>

#include "engine/behaviour.h"

namespace Infrastructure::Component {

class AnimatorCallback : public engine::Behaviour {
public:
    void Init(std::function<void()> finish) { _finishCallback = std::move(finish); }
    // Called by an animation event at the end of an animation.
    void FinishCallback() {
        if (_finishCallback) _finishCallback();
    }

private:
    std::function<void()> _finishCallback;
};

}  // namespace Infrastructure::Component
