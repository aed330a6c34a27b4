#pragma once
// Particle players that report when an effect ends.
#include <functional>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui/fx/particles.h"

namespace Infrastructure::Component::Particles {

class ParticleCallback : public engine::Behaviour {
public:
    // The system it drives; the one on its own object when not set before it wakes.
    engine::fx::ParticleSystem* ps = nullptr;

    // Both callbacks run once, at the next stop (callback first).
    void Play(std::function<void()> stopped, std::function<void()> callback);
    // The callback runs at every stop until replaced.
    void Play(std::function<void()> callback);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Listen();
    void OnStopped();

    std::function<void()> _stopped;
    std::function<void()> _callback;
    std::function<void()> _loopCallback;
    engine::Ref<engine::fx::ParticleSystem> listened_;
    std::size_t token_ = 0;
};

class ParticleView : public engine::Behaviour {
public:
    ParticleCallback* particleCallback = nullptr;
    // Plays, calls back at the end and then hides the view.
    void Play(std::function<void()> callback);
};

class StateParticleView : public engine::Behaviour {
public:
    std::vector<ParticleCallback*> particleCallback;
    // Plays the state's effect; a state it has none for calls back at once.
    void Play(int toState, std::function<void()> callback);
};

class ParticleControl : public engine::Behaviour {
public:
    std::vector<engine::fx::ParticleSystem*> particleSystems;
    void Play();
};

}  // namespace Infrastructure::Component::Particles
