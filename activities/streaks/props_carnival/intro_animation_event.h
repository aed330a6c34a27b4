#pragma once
// The end of the carnival's intro animation: its clip calls ShowFinish on the animator beside this
// behaviour, which runs the action the intro view set. The ball blitz views have a twin of the
// same name, so this one stays in the package's namespace.
#include <functional>

#include "engine/behaviour.h"

namespace ArtZodidAzodadev::Art {

class IntroAnimationEvent final : public engine::Behaviour {
public:
    static constexpr const char* ComponentName = "IntroAnimationEvent";
    static constexpr const char* FinishEvent = "ShowFinish";

    std::function<void()> finishAction;

    void ShowFinish();

    static void Register();

protected:
    void Awake() override;
};

}  // namespace ArtZodidAzodadev::Art
