#pragma once
// Keeps the object of the input event system alive across scene changes, so that one lives
// across all scenes: each time it is enabled it marks its object to survive.
#include "engine/behaviour.h"

namespace Corvane::Launch {

class EventSystemSingleton : public engine::Behaviour {
protected:
    void OnEnable() override;
};

}  // namespace Corvane::Launch
