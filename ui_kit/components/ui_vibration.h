#pragma once
// Vibration triggers of animations and particle systems. Each plays the globally set strong
// preset (VibrationUtil::GetStrongType) through the vibration manager, which does nothing while
// vibration is switched off. UiVibration and UiVibrationWithDelay answer the clip events
// "CallHaptic" and "CallHapticWithDelay" of the animator on their own object; UiVibrationParticle
// plays when the particle system on its object stops.
#include <cstddef>
#include <cstdint>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui/fx/particles.h"

namespace Infrastructure::Component {

class UiVibration : public engine::Behaviour {
public:
    static constexpr const char* EventName = "CallHaptic";

    // The type is not read: the preset comes from the global setting.
    void CallHaptic(std::int32_t type);

protected:
    void Awake() override;
};

class UiVibrationWithDelay : public engine::Behaviour {
public:
    static constexpr const char* EventName = "CallHapticWithDelay";

    std::int32_t presetType = 0;  // not read
    float delay = 0;              // seconds

    void CallHapticWithDelay();

protected:
    void Awake() override;
};

class UiVibrationParticle : public engine::Behaviour {
public:
    std::int32_t vibrationType = 0;  // not read

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::fx::ParticleSystem> listened_;
    std::size_t token_ = 0;
};

}  // namespace Infrastructure::Component
