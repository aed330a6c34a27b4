#pragma once
// The launch scene's background: the tablet picture on a tablet, the phone picture otherwise.
// Decided once, when the behaviour starts (after the scene has set its two pictures).
#include <string>

#include "engine/behaviour.h"
#include "engine/game_object.h"

namespace Corvane::Launch {

class LaunchBackground final : public engine::Behaviour {
public:
    engine::GameObject* backgroundPhone = nullptr;
    engine::GameObject* backgroundPad = nullptr;

    // A device model that, lower-cased and trimmed, begins with "ipad".
    static bool IsPad(const std::string& deviceModel);
    // Shows one picture and hides the other, from the engine's device model.
    void Decide();

protected:
    void Start() override;
};

}  // namespace Corvane::Launch
