/*
 * Turns a particle system's stop event into callbacks for the views that play effects.
 * ParticleCallback subscribes to one system at a time and holds the pending callbacks; the two
 * views go through it, passing a hiding step as the first argument and the caller's callback as
 * the second. ParticleControl only starts systems and reports nothing.
 */
#include "ui_kit/components/particle_callback.h"

#include "engine/game_object.h"

namespace Infrastructure::Component::Particles {

void ParticleCallback::Awake() {
    if (!ps) ps = GetComponent<engine::fx::ParticleSystem>();
    Listen();
}

void ParticleCallback::Listen() {
    if (!ps || listened_.Get() == ps) return;
    // The token belongs to the system subscribed to earlier, so it is removed there before a
    // changed ps overwrites both.
    if (auto* old = listened_.Get()) old->Stopped().Remove(token_);
    listened_ = ps;
    token_ = ps->Stopped().Add([this](engine::fx::ParticleSystem&) { OnStopped(); });
}

void ParticleCallback::OnDestroy() {
    if (auto* old = listened_.Get()) old->Stopped().Remove(token_);
    listened_ = nullptr;
}

void ParticleCallback::Play(std::function<void()> stopped, std::function<void()> callback) {
    Listen();
    // Replaces one-shot callbacks still waiting from an earlier Play; the looping one stays.
    _stopped = std::move(stopped);
    _callback = std::move(callback);
    if (ps) ps->Play();
}

void ParticleCallback::Play(std::function<void()> callback) {
    Listen();
    _loopCallback = std::move(callback);
    if (ps) ps->Play();
}

void ParticleCallback::OnStopped() {
    if (auto callback = std::move(_callback)) {
        // A moved-from std::function has no specified content, so the explicit null is what keeps
        // this to one run.
        _callback = nullptr;
        callback();
    }
    if (auto stopped = std::move(_stopped)) {
        _stopped = nullptr;
        stopped();
    }
    if (_loopCallback) _loopCallback();
}

void ParticleView::Play(std::function<void()> callback) {
    if (!particleCallback) {
        if (callback) callback();
        return;
    }
    // The lambda may run long after this call, so it holds a Ref and checks it instead of using
    // the view directly.
    engine::Ref<engine::GameObject> self(GetGameObject());
    particleCallback->Play(
        [self] {
            if (auto* go = self.Get()) go->SetActive(false);
        },
        std::move(callback));
}

void StateParticleView::Play(int toState, std::function<void()> callback) {
    if (toState < 0 || toState >= static_cast<int>(particleCallback.size()) || !particleCallback[toState]) {
        if (callback) callback();
        return;
    }
    auto* effect = particleCallback[toState];
    // The stop step below hides the effect's object, so a replay has to show it again first.
    effect->GetGameObject()->SetActive(true);
    engine::Ref<engine::GameObject> particle(effect->GetGameObject());
    engine::Ref<engine::GameObject> self(GetGameObject());
    effect->Play(
        [particle, self] {
            if (auto* go = particle.Get()) go->SetActive(false);
            if (auto* go = self.Get()) go->SetActive(false);
        },
        std::move(callback));
}

void ParticleControl::Play() {
    for (auto* system : particleSystems)
        if (system) system->Play();
}

}  // namespace Infrastructure::Component::Particles
