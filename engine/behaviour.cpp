/*
 * Turns activation changes into lifecycle callbacks and keeps the behaviour's place in the frame
 * loop in step with them. The Handle methods and SetEnabled decide what should happen, GoLive and
 * GoDormant carry it out, and liveIndex_ makes a repeated request do nothing. An exception from a
 * callback is logged here, so it never reaches the code that drives the lifecycle.
 */
#include "engine/behaviour.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/hierarchy_version.h"
#include "engine/log.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before Awake, or once destruction is pending, only the flag changes; HandleAwake reads it
    // later.
    if (!awoken_ || DestroyPending()) return;
    if (enabled && GetGameObject()->ActiveInHierarchy())
        GoLive();
    else if (!enabled)
        GoDormant();
}

void Behaviour::HandleAwake() {
    if (awoken_) return;
    awoken_ = true;
    try {
        Awake();
    } catch (...) {
        Debug::LogException(std::current_exception(), "Awake of " + Name());
    }
    // Awake may itself have disabled, deactivated or destroyed the object, so its state is read
    // afresh.
    if (enabled_ && GetGameObject()->ActiveInHierarchy() && !DestroyPending()) GoLive();
}

void Behaviour::HandleActiveChanged(bool activeInHierarchy) {
    if (!activeInHierarchy)
        GoDormant();
    else if (!awoken_)
        HandleAwake();
    else if (enabled_)
        GoLive();
}

void Behaviour::HandleDestroy() {
    GoDormant();
    if (!awoken_) return;
    awoken_ = false;
    Engine::Instance().ForgetStart(this);
    try {
        OnDestroy();
    } catch (...) {
        Debug::LogException(std::current_exception(), "OnDestroy of " + Name());
    }
}

void Behaviour::GoLive() {
    if (liveIndex_ != kNotLive) return;
    auto& engine = Engine::Instance();
    engine.AddLive(this);
    if (TakesPartInUiDrawing()) MarkHierarchyChanged();
    try {
        OnEnable();
    } catch (...) {
        Debug::LogException(std::current_exception(), "OnEnable of " + Name());
    }
    // OnEnable may have disabled the behaviour again, in which case no Start is queued; it can be
    // queued when the behaviour next goes live.
    if (!started_ && !startQueued_ && liveIndex_ != kNotLive) engine.QueueStart(this);
}

void Behaviour::GoDormant() {
    if (liveIndex_ == kNotLive) return;
    auto& engine = Engine::Instance();
    engine.RemoveLive(this);
    if (TakesPartInUiDrawing()) MarkHierarchyChanged();
    engine.StopRoutines(this);
    try {
        OnDisable();
    } catch (...) {
        Debug::LogException(std::current_exception(), "OnDisable of " + Name());
    }
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!IsActiveAndEnabled()) {
        Debug::LogError("StartRoutine: '" + Name() + "' is inactive, the routine does not start");
        return {};
    }
    return Engine::Instance().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    Engine::Instance().StopRoutine(this, handle);
}

void Behaviour::StopAllRoutines() {
    Engine::Instance().StopRoutines(this);
}

}  // namespace engine
