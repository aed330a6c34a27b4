/*
 * Connects animator clip events and particle stops to one shared vibration call. The two animator
 * triggers register a handler by event name in Awake, and the particle trigger subscribes in Start
 * and unsubscribes in OnDestroy. The handlers hold an engine::Ref to their trigger and check it on
 * each call, because the animator or particle system may still fire after the trigger has gone.
 */
#include "ui_kit/components/ui_vibration.h"

#include <string>

#include "engine/game_object.h"
#include "engine/ui/anim/animator.h"
#include "ui_kit/audio/vibration_manager.h"

namespace Infrastructure::Component {

namespace {

using Vibration::VibrationManager;
using Vibration::VibrationUtil;

void PlayStrong(float delay) {
    VibrationManager::Instance().PlayVibration(VibrationUtil::GetStrongType(), delay);
}

// Clip events of the animator beside the trigger reach it by name.
template <class T, class Call>
void Answer(T* self, const char* name, Call call) {
    auto* animator = self->GetGameObject()->template GetComponent<engine::anim::Animator>();
    if (!animator) return;
    animator->SetEventHandler(name, [trigger = engine::Ref<T>(self), call](const std::string& parameter) {
        if (T* alive = trigger.Get()) call(*alive, parameter);
    });
}

}  // namespace

void UiVibration::CallHaptic(std::int32_t) {
    PlayStrong(0);
}

void UiVibration::Awake() {
    Answer(this, EventName, [](UiVibration& v, const std::string&) { v.CallHaptic(0); });
}

void UiVibrationWithDelay::CallHapticWithDelay() {
    PlayStrong(delay);
}

void UiVibrationWithDelay::Awake() {
    Answer(this, EventName, [](UiVibrationWithDelay& v, const std::string&) { v.CallHapticWithDelay(); });
}

void UiVibrationParticle::Start() {
    auto* system = GetComponent<engine::fx::ParticleSystem>();
    if (!system) return;
    // Remembered so that OnDestroy removes the token from the same system it was added to.
    listened_ = system;
    token_ =
        system->Stopped().Add([self = engine::Ref<UiVibrationParticle>(this)](engine::fx::ParticleSystem&) {
            if (self) PlayStrong(0);
        });
}

void UiVibrationParticle::OnDestroy() {
    // Empty when Start found no particle system or when that system went first; there is then
    // nothing to remove.
    if (auto* system = listened_.Get()) system->Stopped().Remove(token_);
    listened_ = nullptr;
}

}  // namespace Infrastructure::Component
